// A sound: its name (what the recorder counts by) and the bytes of a WAV or OGG file. The audio
// backend decodes it on first play.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    std::vector<unsigned char> bytes;

    // Reads a file; the clip is named after the file without folder or extension ("click").
    // Null after logging when the file cannot be read.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
