/*
 * Opens and closes the anchors of document links, prefixed links and plain links. `start` takes
 * the target from the element's first attribute, `start_with_content` from the text handed in.
 * Document and prefixed links percent-encode the variable parts of their address, whereas a plain
 * link passes its whole address to `append_safe_url`. An anchor is opened even without a target,
 * because `end` closes one unconditionally.
 */
#include <string>
#include <variant>

#include "content/data/types.h"
#include "content/utils/text.h"
#include "render_core/html/html_element_renderers.h"
#include "render_core/html/html_text.h"
#include "render_core/renders/element_fragment.h"
#include "shared/utils/urls.h"

namespace nivra {
namespace {

// Percent-encodes a link part and makes it safe inside a quoted attribute; the encoding
// leaves only the apostrophe for the attribute escaping to change.
void append_encoded(std::string_view text, std::string& out) {
    // The order matters: escaping first would produce entities whose "&" and ";" the
    // percent-encoding would then change.
    std::string encoded;
    urls::encode_component(text, encoded);
    html_text::append_escaped_attribute(encoded, out);
}

// Document "a", filter "b" and select "c" give "nivra:a?filter=b&select=c". Absent parts are
// skipped, so a link without a document starts at the question mark.
void write_href(const DocumentLink& link, std::string& out) {
    out += " href=\"";
    if (link.document) {
        out += "nivra:";
        append_encoded(*link.document, out);
    }
    if (link.filter) {
        out += "?filter=";
        append_encoded(*link.filter, out);
    }
    if (link.select) {
        // Whichever parameter comes first has to open the query, so select takes the question mark
        // when there is no filter.
        out += link.filter ? "&select=" : "?select=";
        append_encoded(*link.select, out);
    }
    out += '"';
}

}  // namespace

void RenderActualDocLink::fmt(std::string& out) const {
    out += "RenderActualDocLink";
}

void RenderActualDocLink::start(const PropertyElement& element, std::string& out) const {
    out += "<a class=\"link\"";
    if (element.attributes && !element.attributes->empty()) {
        // A first attribute of another kind leaves the anchor without an `href`.
        if (const auto* link = std::get_if<Box<DocumentLink>>(&element.attributes->front())) {
            write_href(**link, out);
        }
    }
    out += '>';
}

void RenderActualDocLink::start_with_content(const PropertyElement&, std::string_view content,
                                             std::string& out) const {
    out += "<a class=\"link\"";
    write_href(DocumentLink::parse(content), out);
    out += '>';
}

void RenderActualDocLink::end(const PropertyElement&, std::string& out) const {
    out += "</a>";
}

void RenderActualDocLinkPartial::fmt(std::string& out) const {
    out += "RenderActualDocLinkPartial { prefix: ";
    text::debug_quote(out, prefix_);
    out += " }";
}

void RenderActualDocLinkPartial::start(const PropertyElement& element, std::string& out) const {
    out += "<a class=\"link\"";
    // Unlike the templates, an invalid first value still names the place.
    if (element.attributes && !element.attributes->empty()) {
        out += " href=\"";
        // Written as it is, unlike the value after it, so the prefix has to be fit for a quoted
        // attribute already. Prefix "p/" and value "a b" give "p/a%20b".
        out += prefix_;
        append_encoded(element.attributes->front().to_text(), out);
        out += '"';
    }
    out += '>';
}

void RenderActualDocLinkPartial::start_with_content(const PropertyElement&,
                                                    std::string_view content,
                                                    std::string& out) const {
    out += "<a class=\"link\" href=\"";
    out += prefix_;
    append_encoded(content, out);
    out += "\">";
}

void RenderActualDocLinkPartial::end(const PropertyElement&, std::string& out) const {
    out += "</a>";
}

void RenderActualLink::fmt(std::string& out) const {
    out += "RenderActualLink";
}

void RenderActualLink::start(const PropertyElement& element, std::string& out) const {
    out += "<a class=\"link\" href=\"";
    // Without an attribute the `href` stays but is empty, while the other two links leave it out.
    if (const std::optional<std::string> address = first_attribute_text(element.attributes)) {
        html_text::append_safe_url(*address, out);
    }
    out += "\">";
}

void RenderActualLink::start_with_content(const PropertyElement&, std::string_view content,
                                          std::string& out) const {
    out += "<a class=\"link\" href=\"";
    // The text is a whole address here; `append_encoded` would percent-encode the colon and
    // slashes that give it its structure.
    html_text::append_safe_url(content, out);
    out += "\">";
}

void RenderActualLink::end(const PropertyElement&, std::string& out) const {
    out += "</a>";
}

}  // namespace nivra
