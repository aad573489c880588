#pragma once
#include <map>
#include <string>

namespace eng {

// What the engine made of content files, by full path, so two content roots never share an
// entry. The Director owns one per kind of file. Drawing thread only.
template <class Value>
class FileCache {
public:
    // Null when the file has not been made yet.
    const Value* find(const std::string& path) const {
        const auto it = values_.find(path);
        return it == values_.end() ? nullptr : &it->second;
    }
    const Value& add(const std::string& path, Value value) {
        return values_.insert_or_assign(path, std::move(value)).first->second;
    }
    void clear() { values_.clear(); }

private:
    std::map<std::string, Value> values_;
};

}  // namespace eng
