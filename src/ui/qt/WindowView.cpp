#include "ui/qt/WindowView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace ui::qt {

namespace {
QScrollArea* newPage(QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    content->setAutoFillBackground(false);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

// The window's font is the program's, set before the window's first widget: every view is born in
// it, instead of being measured in Qt's default font and laid out again (a second font loaded,
// every text shaped twice); the dialogs share the window's look.
QWidget* inProgramFont(const Window& window, QWidget* parent) {
    QApplication::setFont(fontFor(QApplication::font(), window.font()));
    return parent;
}
} // namespace

WindowView::WindowView(Window& window, PageControl& pages, Services& services, QWidget* parent)
    : QWidget(inProgramFont(window, parent)), window_(window), pages_(pages), services_(services),
      tabs_(new QTabWidget(this)), status_(new QLabel(this)), windowLink_(window, [this] { refresh(); }),
      pagesLink_(pages, [this] { refresh(); }) {
    setObjectName(QString::fromStdString(window.name()));
    tabs_->setObjectName(QString::fromStdString(pages.name()));
    tabs_->setDocumentMode(false);
    tabs_->setUsesScrollButtons(true);
    tabs_->setElideMode(Qt::ElideNone);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(tabs_);
    // what concerns no page in particular, at the foot of the window
    status_->setObjectName(QStringLiteral("EtatFenetre"));
    status_->setWordWrap(true);
    status_->hide();
    layout->addWidget(status_);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // a page is laid out before it is first painted, whoever chose it
        layOutPage(index);
        if (syncing_ || index < 0 || index >= pages_.count()) return;
        runEvent(services_, [&] { pages_.setActiveIndex(index); });
    });
    rebuildTabs();
    refresh();
}

void WindowView::closeEvent(QCloseEvent* event) {
    bool canClose = false;
    // a fault of the question's handler keeps the window open rather than losing the work
    runEvent(services_, [&] { canClose = window_.closeQuery(); });
    if (canClose)
        event->accept();
    else
        event->ignore();
}

void WindowView::rebuildTabs() {
    syncing_ = true;
    while (tabs_->count() > pages_.count()) {
        QWidget* w = tabs_->widget(tabs_->count() - 1);
        tabs_->removeTab(tabs_->count() - 1);
        delete w;
    }
    for (int i = tabs_->count(); i < pages_.count(); ++i) {
        auto* content = new QWidget;
        content->setObjectName(QString::fromStdString(pages_.pages()[i].name) + QLatin1String("_content"));
        QScrollArea* page = newPage(content);
        page->setObjectName(QString::fromStdString(pages_.pages()[i].name));
        tabs_->addTab(page, QString());
    }
    syncing_ = false;
}

void WindowView::refresh() {
    if (tabs_->count() != pages_.count()) rebuildTabs();
    syncing_ = true;
    for (int i = 0; i < pages_.count(); ++i) {
        const PageControl::Page& page = pages_.pages()[i];
        tabs_->setTabText(i, toQ(page.shortCaption.empty() ? page.caption : page.shortCaption));
        tabs_->setTabToolTip(i, toQ(pages_.tabHint(i)));
        tabs_->widget(i)->setObjectName(QString::fromStdString(pages_.pages()[i].name));
    }
    if (tabs_->currentIndex() != pages_.activeIndex()) tabs_->setCurrentIndex(pages_.activeIndex());
    syncing_ = false;
    setWindowTitle(toQ(window_.caption()));
    status_->setText(toQ(window_.status()));
    status_->setVisible(!window_.status().empty());
    applyFont(this, window_.font());
    applyControl(tabs_, pages_);
}

void WindowView::setPageContent(const std::string& pageName, QWidget* content) {
    QScrollArea* scroll = pageScrollArea(pageName);
    if (!scroll) {
        // a page table naming no page: the content has no tab to own it
        delete content;
        throw std::invalid_argument("no page named " + pageName);
    }
    if (content->objectName().isEmpty())
        content->setObjectName(QString::fromStdString(pageName) + QLatin1String("_content"));
    content->setAutoFillBackground(false);
    delete scroll->takeWidget();
    scroll->setWidget(content);
}

void WindowView::setPageLayout(const std::string& pageName, std::function<QWidget*()> layout) {
    const int index = pages_.indexOf(pageName);
    if (!pageScrollArea(pageName)) throw std::invalid_argument("no page named " + pageName);
    pendingLayouts_[pageName] = std::move(layout);
    if (index == tabs_->currentIndex()) layOutPage(index);
}

void WindowView::layOutPage(int index) {
    if (index < 0 || index >= pages_.count()) return;
    const std::string name = pages_.pages()[static_cast<std::size_t>(index)].name;
    const auto it = pendingLayouts_.find(name);
    if (it == pendingLayouts_.end()) return;
    // taken out first: a layout that shows its page does not lay it out twice
    const std::function<QWidget*()> layout = std::move(it->second);
    pendingLayouts_.erase(it);
    // the tab switch sends the focus that was on the previous page to this empty one
    QScrollArea* scroll = pageScrollArea(name);
    const bool focusHere = scroll && scroll->window()->focusWidget() == scroll;
    setPageContent(name, layout());
    if (!focusHere) return;
    // then on to the page's first control in the focus chain, as to a page laid out beforehand
    for (QWidget* w = scroll->nextInFocusChain(); w && w != scroll; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isVisibleTo(w) &&
            w->isEnabled() && scroll->isAncestorOf(w)) {
            w->setFocus();
            break;
        }
    }
}

void WindowView::layOutAllPages() {
    for (int i = 0; i < pages_.count(); ++i)
        layOutPage(i);
}

QScrollArea* WindowView::pageScrollArea(const std::string& pageName) const {
    const int index = pages_.indexOf(pageName);
    if (index < 0 || index >= tabs_->count()) return nullptr;
    return qobject_cast<QScrollArea*>(tabs_->widget(index));
}

QWidget* WindowView::pageContent(const std::string& pageName) {
    layOutPage(pages_.indexOf(pageName));
    QScrollArea* scroll = pageScrollArea(pageName);
    return scroll ? scroll->widget() : nullptr;
}

QSize WindowView::preferredSize() {
    if (!window_.autoSize() && window_.width() > 0 && window_.height() > 0)
        return {window_.width(), window_.height()};
    layOutAllPages();
    // the largest page, with the tab bar and the margins around it
    QSize content(0, 0);
    for (int i = 0; i < tabs_->count(); ++i)
        if (auto* scroll = qobject_cast<QScrollArea*>(tabs_->widget(i)); scroll && scroll->widget())
            content = content.expandedTo(scroll->widget()->sizeHint());
    const QSize chrome = tabs_->sizeHint() - tabs_->currentWidget()->sizeHint();
    const QMargins m = layout()->contentsMargins();
    return content + chrome.expandedTo(QSize(0, 0)) +
           QSize(m.left() + m.right() + 4, m.top() + m.bottom() + 4);
}

void WindowView::showFitted() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // the screen's free room whatever the pages ask for (asking lays them all out); without a
    // screen, what they ask for
    const QSize avail = screen ? screen->availableGeometry().size() : preferredSize();
    // the title bar and frame are outside the widget's size
    const QSize room = avail - QSize(16, 40);
    resize(room);
    // the whole screen, whatever its size: the grids scroll inside a small one and show more of
    // their cells on a large one (also where no window manager maximises)
    showMaximized();
}

} // namespace ui::qt
