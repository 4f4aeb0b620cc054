#pragma once

#include <random>
#include <string>

namespace corvilan {

/// Texts over so few letters that they often begin alike, contain one another or differ only in case.
class RandomText {
public:
    std::size_t upTo(std::size_t largest) { return engine_() % (largest + 1); }

    std::string text(std::size_t shortest, std::size_t longest) {
        std::string made(shortest + upTo(longest - shortest), ' ');
        for (char& c : made) c = "aAbB\xE9\xC9"[upTo(5)];
        return made;
    }

private:
    std::mt19937 engine_;
};

}  // namespace corvilan
