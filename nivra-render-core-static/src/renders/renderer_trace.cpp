#include "render_core/renders/renderer_trace.h"

#include <string_view>

#include "shared/components/trace/trace_log.h"

namespace nivra {
namespace {

constexpr std::string_view object = "renderer";

// Writes the exit line however the inner call ends.
class Traced {
  public:
    explicit Traced(std::string_view operation) : operation_(operation) {
        trace_log::enter_inner(object, operation_);
    }
    ~Traced() {
        timer_.stop();
        trace_log::exit_inner(object, operation_, timer_);
    }
    Traced(const Traced&) = delete;
    Traced& operator=(const Traced&) = delete;

  private:
    std::string_view operation_;
    Timer timer_ = Timer::start();
};

}  // namespace

std::string TracedRenderer::render(const Document& document) const {
    Traced traced("render");
    return inner_->render(document);
}

std::string TracedRenderer::render_all(const std::vector<Node>& nodes) const {
    Traced traced("render_all");
    return inner_->render_all(nodes);
}

void TracedRenderer::render_all_to(const std::vector<Node>& nodes, std::string& out) const {
    Traced traced("render_all_to");
    inner_->render_all_to(nodes, out);
}

std::vector<std::string> TracedRenderer::render_children(const std::vector<Node>& nodes) const {
    Traced traced("render_children");
    return inner_->render_children(nodes);
}

std::string TracedRenderer::render_container(const Container& container) const {
    Traced traced("render_container");
    return inner_->render_container(container);
}

void TracedRenderer::render_container_to(const Container& container, std::string& out) const {
    Traced traced("render_container_to");
    inner_->render_container_to(container, out);
}

}  // namespace nivra
