/*
 * Deactivates its own object through an operation registered by name.
 */
#include "screens/TextEff.h"

#include "engine/core/GameObject.h"

namespace tavlo {

void TextEff::HideText() { gameObject()->SetActive(false); }

TAVLO_OPERATION(TextEff, HideText);

}  // namespace tavlo
