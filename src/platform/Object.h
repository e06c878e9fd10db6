#pragma once
#include <memory>
#include <string>

namespace Vexo {

class Object;

// Shared between an object and every weak reference to it; cleared when the object dies.
struct LifeAnchor {
    Object* object = nullptr;
};

// Base of scene objects and components: a name and the anchor that weak references watch.
class Object {
public:
    explicit Object(std::string name = {}) : anchor_(std::make_shared<LifeAnchor>(LifeAnchor{this})), name_(std::move(name)) {}
    virtual ~Object() { anchor_->object = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<LifeAnchor>& anchor() const { return anchor_; }

private:
    std::shared_ptr<LifeAnchor> anchor_;
    std::string name_;
};

} // namespace Vexo
