/*
 * Builds one element from the tokens of its opening. `open_element` resets the pending element
 * kept in the context and looks its name up, `add_attribute` then takes one word per call, and
 * `complete_element` turns the result into an outcome for the parse loop to place;
 * `abandon_element` is the way out when the input ends first. The kind of name entry found at the
 * start decides how words are read and what comes out. Name and attributes may be moved away at
 * the end, so a new opening must begin with `open_element`.
 */
#include "parser/markup/builders/element_builder.h"

#include <type_traits>
#include <utility>

#include "content/data/types/element_attributes.h"
#include "content/data/types/element_ids.h"
#include "parser_nivra/values/attribute_values.h"

namespace nivra::builders {

namespace {

// A value stored as invalid counts here too; a word that was rejected outright was never stored
// and does not.
bool has_value(const PendingElement& element) noexcept {
    return !element.attributes.empty();
}

void store(PendingElement& element, Value value) {
    element.attributes.push_back(std::move(value));
}

// The values gathered, in one block of the element's own; the gathering list keeps its buffer
// for the next element.
ElementAttributes take_attributes(PendingElement& element) {
    return ElementAttributes::take_nonempty(element.attributes);
}

// Converts the word by the element's definition; a word the element does not take, or one
// that does not fit its kind, is reported and marks the element.
void read_typed(ParseContext& context, PendingElement& element, const ElementDefinition& definition,
                std::string text) {
    std::optional<Value> value = read_attribute(context.keywords, definition, text);
    if (!value) {
        context.collector->report_unexpected_attribute(context.line, std::string(definition.name),
                                                       std::move(text));
        element.error = true;
        return;
    }
    if (std::holds_alternative<Box<value::Invalid>>(*value)) {
        context.collector->report_invalid_attribute(context.line, std::string(definition.name),
                                                    std::move(text));
        element.error = true;
    }
    // An invalid value is stored too, so it stays with the element and counts as its first word;
    // an unexpected word returned above and left nothing but the error mark.
    store(element, std::move(*value));
}

// For names that take no words. The mark does not change their outcome, since `complete_element`
// checks no requirement for them: a divider line with a stray word is reported and still becomes a
// divider line.
void reject_word(ParseContext& context, PendingElement& element, std::string element_name,
                 std::string text) {
    context.collector->report_unexpected_attribute(context.line, std::move(element_name),
                                                   std::move(text));
    element.error = true;
}

// A `Required` attribute that is missing or was reported makes the element invalid.
bool fails_requirement(ParseContext& context, const PendingElement& element,
                       const ElementDefinition& definition) {
    // An element passes if its attribute is not required, or if it has a value and no word was
    // reported. A required attribute given as one unknown word therefore yields three reports: the
    // unexpected word, then the missing attribute and the invalid element here. Where nothing is
    // required, a bad word alone does not stop the element from being built.
    if (definition.requirement != AttributeRequirement::Required ||
        (!element.error && has_value(element))) {
        return false;
    }
    context.collector->report_missing_attribute(context.line, element.name);
    context.collector->report_invalid_element(context.line, element.name);
    return true;
}

// The name is moved out, so a report that quotes it must come before this call.
ElementOutcome invalid(PendingElement& element) {
    return outcome::InvalidElement{
        InvalidElement{std::move(element.name), take_attributes(element)}};
}

ElementOutcome block(PendingElement& element, const ElementDefinition& definition) {
    return outcome::Block{std::move(element.name),
                          Block{definition.id, take_attributes(element), {}}, &definition};
}

ElementOutcome property(PendingElement& element, const ElementDefinition& definition) {
    // Worked out before `take_attributes` takes the values away, as afterwards the list could no
    // longer tell whether there were any. An `OptionalOrContent` property without a word is
    // flagged as needing content.
    const bool needs_content =
        !has_value(element) && definition.requirement == AttributeRequirement::OptionalOrContent;
    return outcome::Property{
        std::move(element.name),
        PropertyElement{definition.id, take_attributes(element), needs_content}};
}

}  // namespace

// The returned state says nothing about the container the element stands in; the parse loop asks
// the collector for that once the opening is complete.
ParseState open_element(ParseContext& context, std::string_view name) {
    PendingElement& element = context.pending_element;
    element.entry = context.names.lookup(name);
    // The name's buffer is reused from element to element.
    element.name.assign(name);
    // The pending element is shared by successive openings, so words or an error left from the
    // last one would otherwise leak into this one.
    element.attributes.clear();
    element.error = false;
    // For these names the value is part of the name, so it is stored as if written as a first
    // word; that also meets a `Required` attribute.
    if (const auto* indent = std::get_if<name_entry::IndentLevel>(&element.entry)) {
        element.attributes.push_back(indent->preset.value);
    } else if (const auto* color = std::get_if<name_entry::PresetColor>(&element.entry)) {
        element.attributes.push_back(color->preset.value);
    }
    return parse_state::Element{};
}

void add_attribute(ParseContext& context, PendingElement& element, std::string text) {
    // Looks at stored values rather than words seen: if the first word is rejected and not stored,
    // the next one is again treated as the first and read by the definition.
    const bool first = !has_value(element);
    std::visit(
        [&](const auto& entry) {
            using E = std::decay_t<decltype(entry)>;
            if constexpr (std::is_same_v<E, name_entry::Block>) {
                const ElementDefinition& definition = *entry.definition;
                // Every word of a table or a table heading is a layout, a switch or a colour;
                // a bullet's later words stay text (its second is the list's start).
                if (first || definition.id == block_id::table ||
                    definition.id == block_id::table_heading) {
                    read_typed(context, element, definition, std::move(text));
                } else if (definition.id == block_id::bullet) {
                    // Stored as plain text without a check. For the remaining blocks, words after
                    // the first match neither branch and are dropped without a report.
                    store(element, Value::string(std::move(text)));
                }
            } else if constexpr (std::is_same_v<E, name_entry::Property>) {
                if (first) {
                    read_typed(context, element, *entry.definition, std::move(text));
                } else {
                    store(element, Value::string(std::move(text)));
                }
            } else if constexpr (std::is_same_v<E, name_entry::Check>) {
                if (first) {
                    store(element, read_check(context.keywords, text));
                }
            } else if constexpr (std::is_same_v<E, name_entry::Image> ||
                                 std::is_same_v<E, name_entry::Unknown>) {
                // Words are kept unread: an image uses the first as its path, and an unknown
                // element carries them along in its invalid element.
                store(element, Value::string(std::move(text)));
            } else if constexpr (std::is_same_v<E, name_entry::DividerLine>) {
                reject_word(context, element, "divider-line", std::move(text));
            } else if constexpr (std::is_same_v<E, name_entry::HtmlBlock>) {
                reject_word(context, element, element.name, std::move(text));
            } else if constexpr (std::is_same_v<E, name_entry::Metadata>) {
                reject_word(context, element, "metadata", std::move(text));
            } else if constexpr (std::is_same_v<E, name_entry::TableEntry>) {
                reject_word(context, element, "entry-block", std::move(text));
            } else if constexpr (std::is_same_v<E, name_entry::TableEntrySeparator>) {
                reject_word(context, element, "entry-separator", std::move(text));
            }
            // Indent levels and colour names start with their preset value; further words
            // are ignored.
        },
        element.entry);
}

ElementOutcome complete_element(ParseContext& context) {
    PendingElement& element = context.pending_element;
    // Only the name and the attributes are moved out of the element; its entry stays intact
    // while it is visited.
    return std::visit(
        [&](const auto& entry) -> ElementOutcome {
            using E = std::decay_t<decltype(entry)>;
            if constexpr (std::is_same_v<E, name_entry::Block>) {
                if (fails_requirement(context, element, *entry.definition)) {
                    return invalid(element);
                }
                return block(element, *entry.definition);
            } else if constexpr (std::is_same_v<E, name_entry::IndentLevel>) {
                if (fails_requirement(context, element, *entry.preset.definition)) {
                    return invalid(element);
                }
                return block(element, *entry.preset.definition);
            } else if constexpr (std::is_same_v<E, name_entry::Check>) {
                // No word means unchecked. A value that is not a bool is reported, but the check
                // is still placed, unchecked, rather than turned into an invalid element.
                bool checked = false;
                if (has_value(element)) {
                    if (const bool* value = std::get_if<bool>(&element.attributes.front())) {
                        checked = *value;
                    } else {
                        context.collector->report_invalid_element(context.line, element.name);
                    }
                }
                return outcome::Content{Check{checked}};
            } else if constexpr (std::is_same_v<E, name_entry::DividerLine>) {
                return outcome::Content{DividerLine{}};
            } else if constexpr (std::is_same_v<E, name_entry::Image>) {
                if (!has_value(element)) {
                    context.collector->report_invalid_element(context.line, element.name);
                    // No attribute list is attached, as none was gathered. This outcome makes the
                    // parse loop add a property terminator after the invalid element.
                    return outcome::InvalidElementAndTerminator{
                        InvalidElement{std::move(element.name), std::nullopt}};
                }
                // Even a web address is kept as a file path; the renderers resolve it.
                return outcome::Content{
                    Image{Source{source::File{element.attributes.front().to_text()}}}};
            } else if constexpr (std::is_same_v<E, name_entry::Unknown>) {
                context.collector->report_invalid_element(context.line, element.name);
                return invalid(element);
            } else if constexpr (std::is_same_v<E, name_entry::HtmlBlock>) {
                return outcome::Html{};
            } else if constexpr (std::is_same_v<E, name_entry::Metadata>) {
                return outcome::Metadata{};
            } else if constexpr (std::is_same_v<E, name_entry::Property>) {
                if (fails_requirement(context, element, *entry.definition)) {
                    return invalid(element);
                }
                return property(element, *entry.definition);
            } else if constexpr (std::is_same_v<E, name_entry::PresetColor>) {
                const ElementDefinition& definition = *entry.preset.definition;
                if (fails_requirement(context, element, definition)) {
                    return invalid(element);
                }
                // The preset counts as the value, so this property is not flagged as needing
                // content.
                return outcome::Property{
                    std::move(element.name),
                    PropertyElement{definition.id, take_attributes(element), false}};
            } else if constexpr (std::is_same_v<E, name_entry::TableEntry>) {
                return outcome::TableEntry{std::move(element.name)};
            } else {
                static_assert(std::is_same_v<E, name_entry::TableEntrySeparator>);
                return outcome::TableEntrySeparator{std::move(element.name)};
            }
        },
        element.entry);
}

// The requirement is not checked, since the element is invalid whatever it holds. The report comes
// first because the name is moved out right after it.
ParseState abandon_element(ParseContext& context) {
    PendingElement& element = context.pending_element;
    context.collector->report_invalid_element(context.line, element.name);
    context.collector->add_invalid_element(
        InvalidElement{std::move(element.name), take_attributes(element)});
    // `Element` is no container's state, so the parse must leave it here, or text that follows
    // would be reported as unexpected.
    return context.collector->current_state();
}

}  // namespace nivra::builders
