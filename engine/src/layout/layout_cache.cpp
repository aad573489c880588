/*
 * Resolves a layout file's name to a full path and hands back the layout cached under it, reading
 * and parsing the file only on a miss. A missing Director, a missing file or a parse error is
 * logged and gives null, which createTimeline passes on. Nothing is added to the cache on those
 * paths, so the next request tries the file again.
 */
#include "engine/director.h"
#include "engine/layout/layout_loader.h"
#include "engine/log.h"

namespace eng::layout {

std::shared_ptr<const LayoutFile> loadLayoutFile(const std::string& file) {
    Director* engine = Director::current();
    if (!engine) {
        log(LogLevel::Error, "engine", "layout \"" + file + "\": no Director yet");
        return nullptr;
    }
    Files& files = engine->getFiles();
    thread_local std::string key;  // reused: a known layout is found without allocating
    files.fullPathInto(file, key);
    LayoutCache& cache = engine->getLayoutCache();
    // The lookup goes by resolved path, so two names that resolve to the same path share one
    // entry.
    if (const auto* known = cache.find(key)) return *known;
    const std::string loading = key;  // kept: what follows may look up other files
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
    return cache.add(loading, std::make_shared<const LayoutFile>(std::move(*parsed.layout)));
}

void clearLayoutCache() {
    if (Director* engine = Director::current()) engine->getLayoutCache().clear();
}

Timeline* createTimeline(const std::string& file) {
    const auto layout = loadLayoutFile(file);
    return layout ? Timeline::create(layout) : nullptr;
}

}  // namespace eng::layout
