#pragma once
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace sl {

class Scene;

// Thrown by a scene builder when its content is broken; the load is abandoned.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs `work`; any other exception it throws comes out as a ContentError
// reading "<context> (<what>)".
template <typename Work>
decltype(auto) as_content_error(const std::string& context, Work&& work) {
    try {
        return work();
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& e) {
        throw ContentError(context + " (" + e.what() + ")");
    }
}

using SceneBuilder = std::function<void(Scene&)>;

class SceneRegistry {
public:
    void add(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }
    // Builders for names this exact lookup misses (the race scenes "scene0".."scene24").
    void add_pattern(std::function<SceneBuilder(const std::string&)> resolver) { resolver_ = std::move(resolver); }
    // The names added one by one (not those the pattern resolves).
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [name, builder] : builders_) out.push_back(name);
        return out;
    }
    SceneBuilder find(const std::string& name) const {
        auto it = builders_.find(name);
        if (it != builders_.end()) return it->second;
        return resolver_ ? resolver_(name) : SceneBuilder{};
    }

private:
    std::map<std::string, SceneBuilder> builders_;
    std::function<SceneBuilder(const std::string&)> resolver_;
};

}  // namespace sl
