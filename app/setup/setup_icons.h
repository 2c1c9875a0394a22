#pragma once

#include <QIcon>

// The 48 x 48 images of the settings window's outlook bar, drawn rather than shipped so they
// stay sharp at any device pixel ratio.
enum class TSetupIcon { General, Interface, Export, View };
QIcon SetupIcon(TSetupIcon which);
