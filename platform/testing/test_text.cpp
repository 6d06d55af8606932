// Fonts of the test backend: real metrics from the TrueType file when there is one, fake metrics
// for paths that do not exist, so screens can be tested without font files.
// Nothing is drawn here, so the atlases are made at one pixel to the unit: the measures are the
// same at every display size.
#include <filesystem>
#include <map>
#include <tuple>

#include "platform/text.h"
#include "platform/testing/test_state.h"

namespace plat {
namespace {

using test::detail::S;

// What a font from a path that does not exist measures.
constexpr int kMissingFontCharWidth = 8, kMissingFontHeight = 16;

// Rasterising a font takes a while and engine tests reload the same fonts again and again.
std::shared_ptr<const common::FontAtlas> CachedAtlas(const std::string& path, int size, bool smoothed,
                                                     float glyphScale) {
    using Key = std::tuple<std::string, int, bool, float>;
    static std::map<Key, std::shared_ptr<const common::FontAtlas>> cache;
    std::error_code ec;
    const Key key{std::filesystem::absolute(path, ec).string(), size, smoothed, glyphScale};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::shared_ptr<const common::FontAtlas> atlas = common::FontAtlas::Load(path, size, smoothed, glyphScale);
    if (atlas) cache[key] = atlas;
    return atlas;
}

const test::detail::FontRec* CurrentFont() {
    auto it = S().fonts.find(S().font);
    return it == S().fonts.end() ? nullptr : &it->second;
}

}  // namespace

Handle LoadImageFont(const std::string& path, int pixelSize, bool smoothed, float glyphScale) {
    auto& s = S();
    if (pixelSize <= 0) return 0;
    test::detail::FontRec rec;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        rec.atlas = CachedAtlas(path, pixelSize, smoothed, glyphScale);
        if (!rec.atlas) return 0;
    } else {
        rec.charWidth = kMissingFontCharWidth;
        rec.height = kMissingFontHeight;
    }
    const Handle h = test::detail::NextHandle();
    s.fonts[h] = rec;
    s.loadedFonts.push_back({path, h, pixelSize});
    return h;
}

void FreeImageFont(Handle font) {
    S().fonts.erase(font);
    if (S().font == font) S().font = 0;
}

void SetImageFont(Handle font) { S().font = font; }
Handle GetImageFont() { return S().font; }

void DrawText(const std::string& text, float x, float y) {
    test::DrawCall c = test::detail::MakeCall(test::DrawKind::Text);
    c.handle = S().font;
    c.text = text;
    c.x = x;
    c.y = y;
    c.w = static_cast<float>(TextWidth(text));
    c.h = static_cast<float>(TextHeight(text));
    S().draws.push_back(std::move(c));
}

int TextWidth(const std::string& text) {
    const auto* f = CurrentFont();
    if (!f) return 0;
    if (f->atlas) return f->atlas->TextWidth(text);
    return f->charWidth * static_cast<int>(text.size());
}

int TextHeight(const std::string& /*text*/) {
    const auto* f = CurrentFont();
    if (!f) return 0;
    return f->atlas ? f->atlas->TextHeight() : f->height;
}

namespace test {

const std::vector<LoadedFont>& LoadedFonts() { return detail::S().loadedFonts; }
int LiveFonts() { return static_cast<int>(detail::S().fonts.size()); }

int FakeFont(int charWidth, int height) {
    detail::FontRec rec;
    rec.charWidth = charWidth;
    rec.height = height;
    const Handle h = detail::NextHandle();
    detail::S().fonts[h] = rec;
    return h;
}

}  // namespace test
}  // namespace plat
