/*
 * Parses a page with Gumbo to find its inline scripts and styles, then edits the original text
 * instead of writing the tree back out. visit walks the tree and collects script texts and
 * insertion offsets in Findings; prepare_page applies the offsets to a copy. Apart from the added
 * attributes, the page therefore stays byte for byte as it was.
 */
#include "html_page.h"

#include <algorithm>
#include <memory>

#include <gumbo.h>

#include "window_shell/assets/nonce.h"

namespace nivra::embedder {

namespace {

struct OutputDeleter {
    void operator()(GumboOutput* output) const {
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
};

struct Findings {
    std::vector<std::string> inline_scripts;
    // Where a nonce attribute goes: just after "<style".
    std::vector<std::size_t> style_inserts;
};

std::string_view child_text(const GumboElement& element) {
    if (element.children.length == 0) {
        return {};
    }
    const auto* child = static_cast<const GumboNode*>(element.children.data[0]);
    if (child->type != GUMBO_NODE_TEXT && child->type != GUMBO_NODE_CDATA &&
        child->type != GUMBO_NODE_WHITESPACE) {
        return {};
    }
    // original_text is the source as written, with nothing decoded or normalized, which a hash of
    // the script needs.
    const GumboStringPiece& raw = child->v.text.original_text;
    return {raw.data, raw.length};
}

void visit(const GumboNode& node, std::string_view html, Findings& findings) {
    // Template nodes also store their data in v.element, so scripts and styles inside a template
    // are found too.
    if (node.type != GUMBO_NODE_ELEMENT && node.type != GUMBO_NODE_TEMPLATE) {
        return;
    }
    const GumboElement& element = node.v.element;
    if (element.tag == GUMBO_TAG_SCRIPT &&
        gumbo_get_attribute(&element.attributes, "src") == nullptr) {
        findings.inline_scripts.emplace_back(child_text(element));
    }
    // An element the parser made up itself has an empty original_tag and so no place in the source
    // to edit.
    if (element.tag == GUMBO_TAG_STYLE && element.original_tag.length > 0 &&
        gumbo_get_attribute(&element.attributes, "nonce") == nullptr) {
        // original_tag points into the parsed buffer, so html must be that same buffer. A style
        // tag at offset 6 gives 6 + 6 = 12, right after its name.
        const auto offset = static_cast<std::size_t>(element.original_tag.data - html.data());
        findings.style_inserts.push_back(offset + std::string_view("<style").size());
    }
    for (unsigned i = 0; i < element.children.length; ++i) {
        visit(*static_cast<const GumboNode*>(element.children.data[i]), html, findings);
    }
}

}  // namespace

PreparedPage prepare_page(std::string_view html) {
    const std::unique_ptr<GumboOutput, OutputDeleter> output(
        gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size()));
    Findings findings;
    visit(*output->root, html, findings);

    PreparedPage page{std::string(html), std::move(findings.inline_scripts)};
    const std::string attribute =
        " nonce=\"" + std::string(shell::assets::style_nonce_placeholder) + "\"";
    // From the end, so that earlier offsets stay valid.
    std::sort(findings.style_inserts.rbegin(), findings.style_inserts.rend());
    // With offsets 40 and 12, inserting at 40 first leaves 12 correct; the other order would shift
    // 40 by the attribute's length.
    for (const std::size_t offset : findings.style_inserts) {
        page.text.insert(offset, attribute);
    }
    return page;
}

}  // namespace nivra::embedder
