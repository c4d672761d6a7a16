#pragma once

#include "ui/Control.h"

#include <string>
#include <vector>

namespace ui {

/**
 * What a picture area shows, in a form any toolkit can show:
 * - Resource: a picture stored with the program, by name (the view looks it up in its own
 *   resources, e.g. ":/pictures/<name>.png" for Qt);
 * - Png: the bytes of a PNG file read at run time, with the path it came from;
 * - None: nothing.
 */
struct Image {
    enum class Kind { None, Resource, Png };

    Kind kind = Kind::None;
    std::string resource;
    std::string path;
    std::vector<unsigned char> png;

    friend bool operator==(const Image&, const Image&) = default;
};

/** A picture area. */
class Picture : public Control {
  public:
    explicit Picture(std::string name);

    const Image& image() const { return image_; }
    void setImage(Image image);
    void showResource(const std::string& resourceName);
    void clear();

    /**
     * Reads a PNG file. On success the picture shows it and true is returned. On failure (missing,
     * unreadable, not a PNG) the picture shows nothing, false is returned and lastError() says why
     * in French; nothing is thrown, so the caller's other steps go on.
     */
    bool loadFile(const std::string& path);
    const std::string& lastError() const { return lastError_; }

    /** Scale the picture to the area, keeping its proportions. */
    bool stretch() const { return stretch_; }
    void setStretch(bool stretch);

  protected:
    void copyState(const Control& from) override;

  private:
    Image image_;
    std::string lastError_;
    bool stretch_ = true;
};

} // namespace ui
