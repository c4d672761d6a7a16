/*
 * Holds the Image a picture area shows and compares it on every set, so notify runs only when the
 * image really changes. loadFile reads the whole file into memory and checks only the 8-byte PNG
 * signature; the bytes are not decoded here. On success the error text is cleared; on failure it
 * is set and the picture is emptied.
 */
#include "ui/Picture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace ui {

Picture::Picture(std::string name) : Control(std::move(name), colors::BtnFace) {}

void Picture::setImage(Image image) {
    if (image_ == image) return;
    image_ = std::move(image);
    notify();
}

void Picture::showResource(const std::string& resourceName) {
    Image img;
    img.kind = Image::Kind::Resource;
    img.resource = resourceName;
    setImage(std::move(img));
}

void Picture::clear() {
    setImage(Image{});
}

bool Picture::loadFile(const std::string& path) {
    static constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // The error is set before clear(), so anything notified by clear() already sees the
        // reason.
        lastError_ = "Impossible d'ouvrir l'image « " + path + " » : fichier absent ou illisible.";
        clear();
        return false;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file shorter than the 8-byte signature is refused before std::equal, which would otherwise
    // read past its end.
    if (in.bad() || bytes.size() < sizeof kPngSignature ||
        !std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin())) {
        lastError_ = "Le fichier « " + path + " » n'est pas une image PNG lisible.";
        clear();
        return false;
    }
    lastError_.clear();
    Image img;
    img.kind = Image::Kind::Png;
    img.path = path;
    img.png = std::move(bytes);
    setImage(std::move(img));
    return true;
}

void Picture::setStretch(bool stretch) {
    assign(stretch_, stretch);
}

void Picture::copyState(const Control& from) {
    Control::copyState(from);
    // The dynamic_cast to a reference throws std::bad_cast when from is not a Picture. The PNG
    // bytes are copied along with the rest.
    const auto& other = dynamic_cast<const Picture&>(from);
    image_ = other.image_;
    lastError_ = other.lastError_;
    stretch_ = other.stretch_;
}

} // namespace ui
