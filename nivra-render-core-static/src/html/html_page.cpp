/*
 * Builds a complete HTML page in one string: a fixed head, the style sheet inline, the document's
 * children and the closing tags. The overload without a lookup creates one for the document and
 * hands over to the other.
 */
#include "render_core/html/html_page.h"

#include <string_view>

#include "render_core/html/html_renderer.h"
#include "render_core/renders/renderer.h"
#include "style_sheet.h"

namespace nivra::nivra_render_core_static {
namespace {

// The blank before the first meta element's ">" is part of the fixed text.
constexpr std::string_view head =
    "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"
    "\t<meta http-equiv=\"Content-type\" content=\"text/html;charset=UTF-8\" >\n"
    "\t<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">";
constexpr std::string_view style_open = "\n\t<style type=\"text/css\">\n";
constexpr std::string_view head_close = "\n\t</style>\n</head>\n<body>\n";
constexpr std::string_view page_close = "\n\t</body>\n</html>";

}  // namespace

std::string render_html_page(const DocumentLookup& lookup, const Document& document) {
    const std::string_view css = style_sheet::html_file_css();
    std::string page;
    // Counts only the parts of known length; the string may still grow while the body is written.
    page.reserve(head.size() + style_open.size() + css.size() + head_close.size() +
                 page_close.size());
    page += head;
    page += style_open;
    page += css;
    page += head_close;
    // The walk appends straight to the page, so the head must be complete by now.
    RenderState(*lookup.lookup, lookup.images).render_elements(document.children, page);
    page += page_close;
    return page;
}

std::string render_html_page(const Document& document) {
    // The temporary lookup lives until the call returns, which the walk needs because its state
    // only points to the lookup and images.
    return render_html_page(create_html_lookup(document), document);
}

}  // namespace nivra::nivra_render_core_static
