/*
 * Keeps the picked index and the open state, and derives the list's geometry from the control's
 * own rectangle. ListRect is the common base of OptionAt and DrawList, so the row that is hit
 * matches the row that is drawn.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Log.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextImage.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace tavlo {

void Dropdown::SetValue(int index, bool notify) {
  if (index < 0 || index >= static_cast<int>(options.size())) {
    Log::Error(Log::Cat("Dropdown: no option ", index));
    return;
  }
  const bool changed = index != value_;
  value_ = index;
  // Value and caption are updated before the event, so listeners already read the new choice. The
  // caption is refreshed even for the same index, as the option's text may have changed.
  Refresh();
  if (changed && notify) onValueChanged.Invoke(value_);
}

// Stays closed when there is nothing to pick or the control is not interactable.
void Dropdown::Show() { expanded_ = interactable && !options.empty(); }
void Dropdown::Hide() { expanded_ = false; }
void Dropdown::Awake() { Refresh(); }
void Dropdown::OnClick() { expanded_ ? Hide() : Show(); }

void Dropdown::Refresh() {
  if (Text* t = captionText.get())
    t->text = (value_ >= 0 && value_ < static_cast<int>(options.size())) ? options[value_] : std::string();
}

UIRect Dropdown::ListRect(const UIRect& own) const {
  const float h = itemHeight * options.size();
  // y grows upward, so subtracting the height hangs the list below the control.
  return {own.x, own.y - h, own.width, h};
}

int Dropdown::OptionAt(Vector2 at, const UIRect& own) const {
  const UIRect list = ListRect(own);
  if (!list.Contains(at)) return -1;
  // Rows count from the top: with the list's top at 500 and 44-pixel rows, y 450 gives 50 / 44,
  // row 1. A point exactly on the bottom edge would give one row too many, hence the clamp.
  const int i = static_cast<int>((list.y + list.height - at.y) / itemHeight);
  return std::clamp(i, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::DrawList(Renderer& r, const UIRect& own) {
  const UIRect list = ListRect(own);
  r.FillRect(ToPixels(list), Color{0.16f, 0.18f, 0.27f, 0.96f});
  for (size_t i = 0; i < options.size(); ++i) {
    const UIRect row{list.x, list.y + list.height - itemHeight * (i + 1), list.width, itemHeight};
    if (static_cast<int>(i) == value_) r.FillRect(ToPixels(row), Color{0.3f, 0.55f, 0.3f, 1.f});
    SDL_Surface* s = Fonts::RenderLines(options[i], fontSize, false, 0);
    if (!s) continue;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r.Sdl(), s);
    if (t) {
      const SDL_FRect box = ToPixels(row);
      r.DrawTexture(t, nullptr, SDL_FRect{box.x + 10, box.y + (box.h - s->h) * 0.5f, float(s->w), float(s->h)},
                    Color::white());
      SDL_DestroyTexture(t);  // the list is open only briefly; no cache needed
    }
    SDL_FreeSurface(s);
  }
}

}  // namespace tavlo
