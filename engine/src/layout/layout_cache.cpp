#include <map>

#include "engine/director.h"
#include "engine/layout/layout_loader.h"
#include "engine/log.h"

namespace eng::layout {
namespace {

// By full path, so two content roots never share an entry. Drawing thread only.
std::map<std::string, std::shared_ptr<const LayoutFile>>& cache() {
    static std::map<std::string, std::shared_ptr<const LayoutFile>> files;
    return files;
}

}  // namespace

std::shared_ptr<const LayoutFile> loadLayoutFile(const std::string& file) {
    Director* engine = Director::current();
    if (!engine) {
        log(LogLevel::Error, "engine", "layout \"" + file + "\": no Director yet");
        return nullptr;
    }
    Files& files = engine->getFiles();
    const std::string key = files.fullPath(file);
    if (const auto it = cache().find(key); it != cache().end()) return it->second;
    const auto text = files.readQuietly(file);
    if (!text) {
        log(LogLevel::Error, "engine", "layout \"" + file + "\": missing file");
        return nullptr;
    }
    ParseResult parsed = parseLayout(file, *text);
    if (!parsed.layout) {
        log(LogLevel::Error, "engine", "layout \"" + file + "\": " + parsed.error);
        return nullptr;
    }
    auto layout = std::make_shared<const LayoutFile>(std::move(*parsed.layout));
    cache().emplace(key, layout);
    return layout;
}

void clearLayoutCache() {
    cache().clear();
}

Timeline* createTimeline(const std::string& file) {
    const auto layout = loadLayoutFile(file);
    return layout ? Timeline::create(layout) : nullptr;
}

}  // namespace eng::layout
