#pragma once

#include "ui/PageControl.h"
#include "ui/Window.h"
#include "ui/qt/Binding.h"

#include <QWidget>

#include <functional>
#include <map>
#include <string>

class QLabel;
class QScrollArea;
class QTabWidget;

namespace ui::qt {

/**
 * The one window: its caption and font from the window model, and a tab per page of the page
 * control. Each page's content sits in a scroll area, so a page larger than the screen loses no
 * control. The tab shown follows the page control both ways.
 */
class WindowView : public QWidget {
    Q_OBJECT
  public:
    WindowView(Window& window, PageControl& pages, Services& services, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    /** Puts a page's content, laid out by the page, into its tab; replaces what was there. Takes the
     *  content in every case: for a page the page control does not have it is deleted and
     *  std::invalid_argument thrown. */
    void setPageContent(const std::string& pageName, QWidget* content);
    /** A page laid out by `layout` when its tab is first shown or its content first asked for, so
     *  that start-up lays out the page on screen only; at once when its tab is the current one.
     *  std::invalid_argument for a page the page control does not have. */
    void setPageLayout(const std::string& pageName, std::function<QWidget*()> layout);
    /** Lays out every page still waiting for its first showing. */
    void layOutAllPages();
    /** The content of a page, laid out now if it was waiting (an empty widget until one is set);
     *  nullptr for an unknown page. */
    QWidget* pageContent(const std::string& pageName);
    QScrollArea* pageScrollArea(const std::string& pageName) const;

    /** The size the window asks for: its contents (every page laid out) when it sizes itself, else
     *  the model's size. */
    QSize preferredSize();
    /** Shows the window maximised, over the screen's free room when restored. */
    void showFitted();

  protected:
    /** Closing asks the window's model first (unsaved changes). */
    void closeEvent(QCloseEvent* event) override;

  private:
    void refresh();
    void rebuildTabs();
    void layOutPage(int index);

    Window& window_;
    PageControl& pages_;
    Services& services_;
    QTabWidget* tabs_;
    QLabel* status_;
    bool syncing_ = false;
    ModelLink windowLink_;
    ModelLink pagesLink_;
    // the layouts of the pages not shown yet, by page name
    std::map<std::string, std::function<QWidget*()>> pendingLayouts_;
};

} // namespace ui::qt
