#pragma once

#include "ui/Control.h"

#include <functional>
#include <string>

namespace ui {

/** A toggle switch with a caption for each state. setOn raises onClick after a change of state. */
class Toggle : public Control {
  public:
    explicit Toggle(std::string name, std::string onCaption = {}, std::string offCaption = {},
                    bool on = false);

    const std::string& onCaption() const { return onCaption_; }
    const std::string& offCaption() const { return offCaption_; }
    void setOnCaption(const std::string& caption);
    void setOffCaption(const std::string& caption);
    /** The caption of the current state. */
    const std::string& caption() const { return on_ ? onCaption_ : offCaption_; }

    bool on() const { return on_; }
    void setOn(bool on);
    /** The user's click: switches the state (when enabled). */
    void click();

    std::function<void()> onClick;

  protected:
    void copyState(const Control& from) override;

  private:
    std::string onCaption_;
    std::string offCaption_;
    bool on_;
};

} // namespace ui
