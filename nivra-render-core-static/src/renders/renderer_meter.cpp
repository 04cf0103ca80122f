#include "render_core/renders/renderer_meter.h"

#include <string>
#include <string_view>

namespace nivra {
namespace {

// Stops the timing however the inner call ends, so that a failed walk does not leave a
// running entry behind.
class Timing {
  public:
    Timing(const SharedMetrics& metrics, std::string_view operation)
        : metrics_(metrics), name_("renderer.") {
        name_ += operation;
        metrics::start(metrics_, name_);
    }
    ~Timing() { metrics::stop(metrics_, name_); }
    Timing(const Timing&) = delete;
    Timing& operator=(const Timing&) = delete;

  private:
    const SharedMetrics& metrics_;
    std::string name_;
};

}  // namespace

std::string MeteredRenderer::render(const Document& document) const {
    Timing timing(metrics_, "render");
    return inner_->render(document);
}

std::string MeteredRenderer::render_all(const std::vector<Node>& nodes) const {
    Timing timing(metrics_, "render_all");
    return inner_->render_all(nodes);
}

void MeteredRenderer::render_all_to(const std::vector<Node>& nodes, std::string& out) const {
    Timing timing(metrics_, "render_all_to");
    inner_->render_all_to(nodes, out);
}

std::vector<std::string> MeteredRenderer::render_children(const std::vector<Node>& nodes) const {
    Timing timing(metrics_, "render_children");
    return inner_->render_children(nodes);
}

std::string MeteredRenderer::render_container(const Container& container) const {
    Timing timing(metrics_, "render_container");
    return inner_->render_container(container);
}

void MeteredRenderer::render_container_to(const Container& container, std::string& out) const {
    Timing timing(metrics_, "render_container_to");
    inner_->render_container_to(container, out);
}

}  // namespace nivra
