/*
 * Edits a line held as code points, with a cursor that counts them, and mirrors it into a label.
 * While editing, update() passes each keystroke to apply(), and show() then rewrites the label,
 * placeholder and caret. The input's single textFocus decides who is editing: when another field
 * takes it, this one notices in its next update() and ends its edit.
 */
#include "engine/widgets/text_input.h"

#include "engine/input/hit_test.h"
#include "engine/input/input.h"
#include "engine/scene/declare.h"
#include "engine/text/utf8.h"
#include "engine/widgets/text.h"

namespace tw {
namespace {

constexpr float kBlinkPeriodSeconds = 1;
constexpr char32_t kSecretMark = U'•';

// Covers line breaks and tabs as well, so typed or pasted text stays on one line.
bool isControlCharacter(char32_t character) {
    return character < U' ' || (character >= 0x7f && character < 0xa0);
}

}  // namespace

TW_COMPONENT(TextInput) {
    TW_FIELD(label);
    TW_OPTIONAL(placeholder);
    TW_OPTIONAL(caret);
    TW_SETTER(text, setText);
    TW_FIELD(maxLength);
    TW_FIELD(digitsOnly);
    TW_FIELD(secret);
    TW_FIELD(interactable);
    TW_FIELD(onChanged);
    TW_FIELD(onEndEdit);
    TW_OPERATION(focus);
}

std::string TextInput::text() const {
    return encodeUtf8(_characters);
}

void TextInput::setText(std::string_view text) {
    _characters = decodeUtf8(text);
    // The old cursor could lie past the end of a shorter text, where the insertion in show() would
    // throw.
    _cursor = _characters.size();
    show();
}

bool TextInput::isFocused() const {
    return input().textFocus == &object();
}

void TextInput::focus() {
    if (!isActiveAndEnabled()) return;
    input().textFocus = object();
    _editing = true;
    _cursor = _characters.size();
    _blinkSeconds = 0;
}

void TextInput::unfocus() {
    // Clears the focus only while it is still this field's, so another field that has just taken
    // it keeps it.
    if (isFocused()) input().textFocus = nullptr;
    // Lets onEndEdit through once per edit, however often this is called.
    if (!std::exchange(_editing, false)) return;
    show();
    onEndEdit(text());
}

void TextInput::wake() {
    ensureTouchArea(object());
}

void TextInput::onDisable() {
    // A field that is closed with its panel was abandoned, not finished.
    _editing = false;
    // With _editing already false, this gives up the focus but returns before onEndEdit, and
    // before its show(), hence the one below.
    unfocus();
    show();
}

void TextInput::update() {
    if (!_editing) return;
    if (!isFocused() || !interactable) return unfocus();
    _blinkSeconds += frameTime().realDelta;
    for (const Keystroke& keystroke : input().keystrokes()) {
        // Keystrokes after Enter in the same frame are dropped.
        if (keystroke.key == Key::Enter) return unfocus();
        const std::u32string before = _characters;
        apply(keystroke);
        _blinkSeconds = 0;
        if (_characters != before) onChanged(text());
    }
    show();
}

void TextInput::apply(const Keystroke& keystroke) {
    switch (keystroke.key) {
        case Key::Backspace:
            if (_cursor > 0) _characters.erase(--_cursor, 1);
            break;
        // At the end of the text this erases nothing, as the cursor may equal the size but not
        // exceed it.
        case Key::Delete: _characters.erase(_cursor, 1); break;
        case Key::Left: _cursor -= _cursor > 0 ? 1 : 0; break;
        case Key::Right: _cursor = std::min(_cursor + 1, _characters.size()); break;
        case Key::Home: _cursor = 0; break;
        case Key::End: _cursor = _characters.size(); break;
        default: insert(keystroke.text);
    }
}

void TextInput::insert(std::string_view typed) {
    for (const char32_t character : decodeUtf8(typed)) {
        // Text that only partly fits is cut: with a limit of 5 and 3 written, the first 2 of 4
        // typed characters go in.
        if (std::ssize(_characters) >= maxLength) return;
        if (isControlCharacter(character) || (digitsOnly && (character < U'0' || character > U'9'))) continue;
        _characters.insert(_cursor++, 1, character);
    }
}

void TextInput::show() {
    if (!label) return;
    const std::u32string composition = _editing ? decodeUtf8(input().composition()) : std::u32string();
    // The input method's unfinished text is only shown, not stored. Joining it before the masking
    // below hides it too in a secret field.
    std::u32string shown = std::u32string(_characters).insert(_cursor, composition);
    if (secret) shown.assign(shown.size(), kSecretMark);
    label->richText = false;
    label->wrap = false;
    label->setText(encodeUtf8(shown));
    if (placeholder) placeholder->setActive(shown.empty());
    if (!caret) return;
    caret->setActive(_editing && std::fmod(_blinkSeconds, kBlinkPeriodSeconds) < kBlinkPeriodSeconds / 2);
    // Needs the label's new text in place. With "abc", the cursor at 1 and "xy" being composed,
    // the label reads "axybc" and the caret stands at 3.
    if (_editing) caret->setLocalPosition(label->caretPosition(static_cast<int>(_cursor + composition.size())));
}

}  // namespace tw
