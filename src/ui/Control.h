#pragma once

#include "ui/Color.h"
#include "ui/Listeners.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

/** Horizontal alignment of a text in its box. */
enum class Align { Left, Center, Right };

/** Font of a control or of a print surface. An empty name or a size of 0 means the default. */
struct Font {
    std::string name;
    int size = 0; ///< points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Color color = colors::WindowText;

    friend bool operator==(const Font&, const Font&) = default;
};

/**
 * What every control model has: its name in the program ("CoefTheta"), enabled, visible, hint,
 * size, colours and font, and the notification a view subscribes to.
 *
 * A model changes only through its setters; each setter that changes something bumps `revision()`
 * and emits `changed` (once per batch between beginUpdate and endUpdate). Program events
 * (`onChange`, `onClick` …) are separate: they are the handlers the owning page connects.
 */
class Control {
  public:
    explicit Control(std::string name, Color defaultColor = colors::Window);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    /** Hint shown on hovering; "\r\n" or "\n" break lines. */
    const std::string& hint() const { return hint_; }
    void setHint(const std::string& hint);

    /** Size in pixels; 0 leaves it to the layout. */
    int width() const { return width_; }
    int height() const { return height_; }
    void setWidth(int width);
    void setHeight(int height);

    /** Background colour. */
    Color color() const { return color_; }
    void setColor(Color color);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    void setBold(bool bold);
    void setFontColor(Color color);

    /** The view's subscription: emitted after a change (or once at the end of a batch), of a value
     *  or of the looks (colour, hint, font, size …). */
    Listeners changed;
    /** Emitted after a change of what the control holds (a text, a state, a choice, a cell), not of
     *  its looks; once at the end of a batch. Studies and the currency of results follow it. */
    Listeners valueChanged;
    /** Counts changes; a view may compare it with the last one it showed. */
    std::uint64_t revision() const { return revision_; }
    /** Batch changes: one `changed` at the outermost endUpdate, if anything changed. */
    void beginUpdate();
    void endUpdate();

    /** Takes everything `from` shows (texts, values, limits, cells, colours, sizes …) but not its name
     *  nor its events, and tells the view once; raises no program event. `from` is a control of the
     *  same kind (std::bad_cast otherwise): the same control of another window. */
    void assignState(const Control& from);

  protected:
    /** assignState's step for each kind of control: copies its own state, then its base's. */
    virtual void copyState(const Control& from);
    /** Record a change and tell the view (now, or at the end of the batch). */
    void notify();
    /** Record a change of the value (after notify): valueChanged now, or at the end of the batch. */
    void notifyValue();
    /** The setters' step: assigns value to field and notifies when they differ; whether it did. */
    template <class T, class U> bool assign(T& field, const U& value) {
        if (field == value) return false;
        field = value;
        notify();
        return true;
    }

  private:
    std::string name_;
    std::string hint_;
    Font font_;
    Color color_;
    int width_ = 0;
    int height_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    int updateDepth_ = 0;
    bool pending_ = false;
    bool valuePending_ = false;
    std::uint64_t revision_ = 0;
};

/**
 * The controls built while it is open, in the order they were built: a window built twice in the same
 * way lists the same controls at the same places, so that one can take the other's state control by
 * control. Opened by constructing it (it then collects for this thread until close(); an inner one
 * collects while it is open), so a window that derives from it first lists every control it owns.
 */
class ControlRegistry {
  public:
    ControlRegistry();
    ~ControlRegistry();
    ControlRegistry(const ControlRegistry&) = delete;
    ControlRegistry& operator=(const ControlRegistry&) = delete;

    /** Stops collecting; the list stays. */
    void close();
    const std::vector<Control*>& registered() const { return controls_; }

  private:
    friend class Control;
    std::vector<Control*> controls_;
    ControlRegistry* outer_ = nullptr;
    bool open_ = true;
};

/** beginUpdate / endUpdate for a scope. */
class UpdateGuard {
  public:
    explicit UpdateGuard(Control& c) : c_(c) { c_.beginUpdate(); }
    ~UpdateGuard() { c_.endUpdate(); }
    UpdateGuard(const UpdateGuard&) = delete;
    UpdateGuard& operator=(const UpdateGuard&) = delete;

  private:
    Control& c_;
};

} // namespace ui
