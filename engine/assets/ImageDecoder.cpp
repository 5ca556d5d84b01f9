#include "engine/assets/ImageDecoder.h"

#include "engine/core/PendingPictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <regex>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Packages and advert pictures are outside input: a 16 KB JPEG may claim 60000x60000 pixels, and
// decoding it would take gigabytes before any size check. Nothing the game shows needs more than
// these, and the size is read from the header before anything is decoded.
constexpr int kMaxSide = 8192;
constexpr int64_t kMaxPixels = 4096 * 4096;

struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

// Only C objects live between the setjmp and a longjmp here, so nothing is skipped unwinding.
bool JpegSize(const unsigned char* data, size_t size, int64_t& w, int64_t& h) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = [](j_common_ptr c) {
        std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1);
    };
    error.mgr.output_message = [](j_common_ptr) {};
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    const bool ok = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
    w = int64_t(info.image_width);
    h = int64_t(info.image_height);
    jpeg_destroy_decompress(&info);
    return ok;
}

struct PngInput {
    const unsigned char* data;
    size_t size;
    size_t at;
};

bool PngSize(const unsigned char* data, size_t size, int64_t& w, int64_t& h) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr,
                                             [](png_structp, png_const_charp) {});
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    PngInput input{data, size, 0};
    png_set_read_fn(png, &input, [](png_structp p, png_bytep out, png_size_t n) {
        auto* in = static_cast<PngInput*>(png_get_io_ptr(p));
        if (n > in->size - in->at) png_error(p, "truncated");
        std::memcpy(out, in->data + in->at, n);
        in->at += n;
    });
    png_read_info(png, info);
    w = int64_t(png_get_image_width(png, info));
    h = int64_t(png_get_image_height(png, info));
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// An SVG's size from its root element (width and height in pixels, else the viewBox). The
// picture is then drawn at exactly that size, so whatever else the document says cannot make it
// larger.
bool SvgSize(const void* data, size_t size, int64_t& w, int64_t& h) {
    std::string_view text(static_cast<const char*>(data), std::min<size_t>(size, 4096));
    size_t open = text.find("<svg");
    if (open == std::string_view::npos) return false;
    size_t close = text.find('>', open);
    if (close == std::string_view::npos) return false;
    const std::string tag(text.substr(open, close - open));
    static const std::regex length(
        "\\s(width|height)\\s*=\\s*[\"']\\s*([0-9]+(\\.[0-9]+)?)\\s*(px)?[\"']");
    static const std::regex box("\\sviewBox\\s*=\\s*[\"'][^\"']*?([0-9.]+)[ ,]+([0-9.]+)\\s*[\"']");
    double width = -1, height = -1;
    for (auto it = std::sregex_iterator(tag.begin(), tag.end(), length);
         it != std::sregex_iterator(); ++it) {
        ((*it)[1] == "width" ? width : height) = std::stod((*it)[2]);
    }
    std::smatch m;
    if ((width < 0 || height < 0) && std::regex_search(tag, m, box)) {
        width = std::stod(m[1]);
        height = std::stod(m[2]);
    }
    if (!(width > 0 && height > 0)) return false;
    // Kept within what an integer holds; anything near it is refused as too large anyway.
    w = int64_t(std::min(std::ceil(width), 1e12));
    h = int64_t(std::min(std::ceil(height), 1e12));
    return true;
}

// The width and height a JPEG, PNG or SVG says it has; false for anything else or a broken
// header.
bool HeaderSize(const void* data, size_t size, bool svgAllowed, int64_t& w, int64_t& h,
                const char*& type) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        type = "JPG";
        return JpegSize(bytes, size, w, h);
    }
    if (size >= 8 && png_sig_cmp(bytes, 0, 8) == 0) {
        type = "PNG";
        return PngSize(bytes, size, w, h);
    }
    if (!svgAllowed) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    const bool svg = rw != nullptr && IMG_isSVG(rw);
    if (rw) SDL_RWclose(rw);
    if (svg) {
        type = "SVG";
        return SvgSize(data, size, w, h);
    }
    return false;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

void PrepareImageDecoding() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); });
}

bool ImageSize(const void* data, size_t size, int64_t& width, int64_t& height) {
    const char* type = nullptr;
    return data != nullptr && size > 0 && HeaderSize(data, size, false, width, height, type);
}

// The header's size and type when the game takes such a picture; false, logged, otherwise.
bool CheckHeader(const void* data, size_t size, const std::string& name, bool svg, int64_t& w,
                 int64_t& h, const char*& type) {
    if (data == nullptr || size == 0 || size > size_t(std::numeric_limits<int>::max())) {
        Log::Error("image " + name + ": no data");
        return false;
    }
    if (!HeaderSize(data, size, svg, w, h, type)) {
        Log::Error(
            "image " + name +
            (svg ? " is not a readable JPEG, PNG or SVG" : " is not a readable JPEG or PNG"));
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || w * h > kMaxPixels) {
        Log::Error("image " + name + " claims " + std::to_string(w) + "x" + std::to_string(h) +
                   " pixels, more than the game takes");
        return false;
    }
    return true;
}

namespace {

enum class When { Now, InTurn, OnDemand };

// A sprite that can make its pixels again from `bytes` whenever they were let go.
SpritePtr FromBytes(std::string bytes, std::string name, When when) {
    int64_t w = 0, h = 0;
    const char* type = nullptr;
    if (!CheckHeader(bytes.data(), bytes.size(), name, false, w, h, type)) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = int(w);
    sprite->height = int(h);
    auto data = std::make_shared<const std::string>(std::move(bytes));
    auto decode = [data, name = std::move(name)](Sprite& s) {
        SpritePtr decoded = DecodeImage(data->data(), data->size(), name, false);
        if (!decoded) {
            // Drawn as nothing, as a photo that is not there.
            s.width = s.height = 0;
            s.rgba.clear();
            return;
        }
        s.width = decoded->width;
        s.height = decoded->height;
        s.rgba = std::move(std::const_pointer_cast<Sprite>(decoded)->rgba);
    };
    if (when == When::Now) {
        decode(*sprite);
        if (sprite->rgba.empty()) return nullptr;
    }
    if (when == When::InTurn)
        PendingPictures::Add(sprite, std::move(decode));
    else
        PendingPictures::Keep(sprite, std::move(decode));
    return sprite;
}

}  // namespace

SpritePtr DecodeImageLater(std::string bytes, std::string name) {
    return FromBytes(std::move(bytes), std::move(name), When::InTurn);
}

SpritePtr DecodeImageOnDemand(std::string bytes, std::string name) {
    return FromBytes(std::move(bytes), std::move(name), When::OnDemand);
}

SpritePtr DecodeImageKept(std::string bytes, std::string name) {
    return FromBytes(std::move(bytes), std::move(name), When::Now);
}

SpritePtr DecodeImage(const void* data, size_t size, std::string name, bool svg) {
    int64_t w = 0, h = 0;
    const char* type = nullptr;
    if (!CheckHeader(data, size, name, svg, w, h, type)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (rw == nullptr) {
        Log::Error("image " + name + ": " + SDL_GetError());
        return nullptr;
    }
    // Decoded as the type its header showed, never as whatever the bytes may also pass for.
    SurfacePtr loaded(std::strcmp(type, "SVG") == 0 ? IMG_LoadSizedSVG_RW(rw, int(w), int(h))
                                                    : IMG_LoadTyped_RW(rw, 0, type));
    SDL_RWclose(rw);
    if (!loaded) {
        Log::Error("image " + name + " does not decode: " + IMG_GetError());
        return nullptr;
    }
    if (loaded->w != w || loaded->h != h) {
        Log::Error("image " + name + " has an unusable size");
        return nullptr;
    }
    // RGBA32 is R, G, B, A in byte order whatever the machine's endianness.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        Log::Error("image " + name + ": " + SDL_GetError());
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->width = rgba->w;
    sprite->height = rgba->h;
    const size_t rowBytes = size_t(rgba->w) * 4;
    sprite->rgba.resize(rowBytes * size_t(rgba->h));
    const bool locked = SDL_MUSTLOCK(rgba.get());
    if (locked) SDL_LockSurface(rgba.get());
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(sprite->rgba.data() + size_t(y) * rowBytes, src + size_t(y) * rgba->pitch,
                    rowBytes);
    }
    if (locked) SDL_UnlockSurface(rgba.get());
    return sprite;
}

namespace {

bool ReadImageFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("image " + path + " cannot be read");
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

SpritePtr LoadImageFileOnDemand(const std::string& path) {
    std::string bytes;
    if (!ReadImageFile(path, bytes)) return nullptr;
    return DecodeImageOnDemand(std::move(bytes), path);
}

SpritePtr LoadImageFile(const std::string& path) {
    std::string bytes;
    if (!ReadImageFile(path, bytes)) return nullptr;
    int64_t w = 0, h = 0;
    const char* type = nullptr;
    // The interface's own SVG pictures are drawn once at their size and stay as they are.
    if (HeaderSize(bytes.data(), bytes.size(), false, w, h, type))
        return DecodeImageKept(std::move(bytes), path);
    return DecodeImage(bytes.data(), bytes.size(), path);
}

}  // namespace engine
