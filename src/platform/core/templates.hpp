#pragma once
#include <functional>
#include <map>
#include <string>

namespace sl {

class Object;

// Fills a fresh root object (children, components) for one template.
using TemplateBuilder = std::function<void(Object& root)>;

// A field that holds a template holds one of these: the template's name.
class Template {
public:
    Template() = default;
    explicit Template(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }

private:
    std::string name_;
};

class TemplateRegistry {
public:
    void add(const std::string& name, TemplateBuilder builder) { builders_[name] = std::move(builder); }
    const TemplateBuilder* find(const std::string& name) const {
        auto it = builders_.find(name);
        return it == builders_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, TemplateBuilder> builders_;
};

}  // namespace sl
