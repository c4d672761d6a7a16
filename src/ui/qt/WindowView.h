#pragma once

#include "ui/PageControl.h"
#include "ui/Window.h"
#include "ui/qt/Binding.h"

#include <QWidget>

#include <string>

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
    /** The content of a page (an empty widget until one is set); nullptr for an unknown page. */
    QWidget* pageContent(const std::string& pageName) const;
    QScrollArea* pageScrollArea(const std::string& pageName) const;

    /** The size the window asks for: its contents when it sizes itself, else the model's size. */
    QSize preferredSize() const;
    /** Shows the window maximised, over the screen's free room when restored. */
    void showFitted();

  protected:
    /** Closing asks the window's model first (unsaved changes). */
    void closeEvent(QCloseEvent* event) override;

  private:
    void refresh();
    void rebuildTabs();

    Window& window_;
    PageControl& pages_;
    Services& services_;
    QTabWidget* tabs_;
    bool syncing_ = false;
    ModelLink windowLink_;
    ModelLink pagesLink_;
};

} // namespace ui::qt
