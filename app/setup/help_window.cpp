#include "app/setup/help_window.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/setup/help.h"

THelpWindow::THelpWindow(const QString& helpFile, QWidget* parent)
    : QWidget(parent, Qt::Window), FFile(QUrl::fromLocalFile(helpFile))
{
  setObjectName(QStringLiteral("HelpWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("Kelvo 7 Help"));
  resize(720, 560);

  FBrowser = new QTextBrowser;
  FBrowser->setObjectName(QStringLiteral("HelpBrowser"));
  FBrowser->setOpenLinks(false);
  connect(FBrowser, &QTextBrowser::anchorClicked, this, &THelpWindow::AnchorClicked);

  const auto button = [this](QStyle::StandardPixmap icon, const QString& tip) {
    auto* b = new QToolButton;
    b->setIcon(style()->standardIcon(icon));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
  };
  QToolButton* back = button(QStyle::SP_ArrowBack, tr("Back"));
  QToolButton* forward = button(QStyle::SP_ArrowForward, tr("Forward"));
  QToolButton* contents = button(QStyle::SP_DirHomeIcon, tr("Contents"));
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(back, &QToolButton::clicked, FBrowser, &QTextBrowser::backward);
  connect(forward, &QToolButton::clicked, FBrowser, &QTextBrowser::forward);
  connect(contents, &QToolButton::clicked, this, [this] { ShowContext(kHelpContents); });
  connect(FBrowser, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
  connect(FBrowser, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(4, 4, 4, 0);
  bar->addWidget(back);
  bar->addWidget(forward);
  bar->addWidget(contents);
  bar->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(bar);
  layout->addWidget(FBrowser, 1);

  FBrowser->setSource(FFile);
}

void THelpWindow::ShowContext(int context)
{
  // Topics are anchors "ctx" + number in the page; the contents are its top, which is also
  // where a page without the anchor stays.
  QUrl url = FFile;
  if (context != kHelpContents)
    url.setFragment(QStringLiteral("ctx%1").arg(context));
  FBrowser->setSource(url);
  if (!url.hasFragment())
    FBrowser->verticalScrollBar()->setValue(0);
}

void THelpWindow::AnchorClicked(const QUrl& url)
{
  if (url.isLocalFile() || url.isRelative() || url.scheme().isEmpty()) {
    FBrowser->setSource(url.isRelative() ? FFile.resolved(url) : url);
    return;
  }
  QDesktopServices::openUrl(url);
}
