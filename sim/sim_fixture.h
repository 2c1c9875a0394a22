#pragma once

// A gauge described by a fixture file (JSON): model, identity, sensor, tree of directories and
// batches with their parameters, calibration and readings. The format is in README.md ("Fixture
// files of the simulated gauge").

#include "sim/sim_storage.h"

#include <memory>
#include <stdexcept>
#include <string>

// What is wrong with a fixture, with the place in it ("tree[1].items[0].readings[3]: ...").
class TSimFixtureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The storage of the gauge the fixture describes; throws TSimFixtureError.
std::unique_ptr<TSimStorage> ParseSimFixture(const std::string& json);
std::unique_ptr<TSimStorage> LoadSimFixture(const std::string& path);

// A small gauge of the given model for when no fixture is named.
std::unique_ptr<TSimStorage> DefaultSimStorage(TSimModel model);
