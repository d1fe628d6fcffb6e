#pragma once

#include <string>

#include "engine/input/pointer_handler.h"
#include "engine/scene/component.h"

namespace tw {

struct Keystroke;
class Text;

/// One line that the player writes, with an input method too. It is shown as typed: tags in it mean nothing.
class TextInput : public Component, public PointerHandler {
public:
    Ref<Text> label;
    /// Shown while nothing is written.
    Ref<Object> placeholder;
    /// A child of the label, which blinks where the next character goes.
    Ref<Object> caret;
    /// In characters. It limits typing, not `setText`.
    int maxLength = 200;
    bool digitsOnly = false;
    /// Shows a dot for each character.
    bool secret = false;
    bool interactable = true;
    EventOf<std::string> onChanged;
    /// When the focus leaves, by Enter or otherwise.
    EventOf<std::string> onEndEdit;

    std::string text() const;
    /// Raises no event.
    void setText(std::string_view text);

    bool isFocused() const;
    void focus();
    void unfocus();

    bool takesTaps() const override { return true; }
    bool isInteractable() const override { return interactable; }
    void tapped(const Pointer&) override { focus(); }

protected:
    void onLoaded() override { show(); }
    void wake() override;
    void onDisable() override;

private:
    void update() override;
    void apply(const Keystroke& keystroke);
    void insert(std::string_view typed);
    void show();

    std::u32string _characters;
    std::size_t _cursor = 0;
    bool _editing = false;
    float _blinkSeconds = 0;
};

}  // namespace tw
