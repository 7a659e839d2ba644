/*
 * Flattens the active canvases into one list of laid-out nodes, then draws it forwards and
 * hit-tests it backwards, so what is drawn on top gets the pointer first. The pressed control, the
 * open drop-down and their rectangles live in one shared State and last across frames, while the
 * nodes are replaced by each Build. TapBuilt and the local helpers read the nodes as they stand,
 * so a Build must come first whenever the tree may have changed.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"

namespace tavlo {
namespace {

// Nodes are stored depth-first, so a subtree is one unbroken range from its own index up to
// subtreeEnd. `go` is a raw pointer: don't use a node once its object may have been destroyed.
struct Node {
  GameObject* go;
  UIRect rect;
  UIRect clip;
  size_t subtreeEnd;  // one past the last node below this one
};

struct State {
  std::vector<Canvas*> canvases;
  uint64_t nextSequence = 1;
  bool installed = false;
  std::vector<Node> nodes;
  Ref<Selectable> pressed;
  // The rectangle as it was at the press; later held and up events get this one even if the layout
  // has moved since.
  UIRect pressedRect;
  Ref<Dropdown> openDropdown;
  UIRect openDropdownRect;
  int builds = 0;
};

State& S() {
  // Created on first use and never deleted, so a canvas destroyed during program exit can still
  // take itself off the list.
  static State* s = new State();
  return *s;
}

// `scale` comes in as the parents' accumulated scale and leaves with this object's own included,
// ready for its children. Offsets and sizeDelta use the parents' scale; the object's own scale
// then shrinks or grows the rectangle about its pivot. Example: parent x 0 and width 400, anchors
// 0 to 1, sizeDelta -20, pivot 0.5, local scale 0.5, parent scale 1: size 380 becomes 190, and x
// is 200 - 95 = 105.
UIRect Layout(GameObject* go, const UIRect& parent, Vector2& scale) {
  const Vector3 lp = go->transform().localPosition();
  const Vector3 ls = go->transform().localScale();
  const Vector2 parentScale = scale;
  scale = {parentScale.x * std::fabs(ls.x), parentScale.y * std::fabs(ls.y)};
  UIRect r;
  if (auto* rt = go->GetComponent<RectTransform>()) {
    Vector2 size{(rt->anchorMax.x - rt->anchorMin.x) * parent.width + rt->sizeDelta.x * parentScale.x,
                 (rt->anchorMax.y - rt->anchorMin.y) * parent.height + rt->sizeDelta.y * parentScale.y};
    const Vector2 anchorAt{
        parent.x + (rt->anchorMin.x + (rt->anchorMax.x - rt->anchorMin.x) * rt->pivot.x) * parent.width,
        parent.y + (rt->anchorMin.y + (rt->anchorMax.y - rt->anchorMin.y) * rt->pivot.y) * parent.height};
    const Vector2 pivotAt{anchorAt.x + lp.x * parentScale.x, anchorAt.y + lp.y * parentScale.y};
    size = {size.x * std::fabs(ls.x), size.y * std::fabs(ls.y)};
    r = {pivotAt.x - rt->pivot.x * size.x, pivotAt.y - rt->pivot.y * size.y, size.x, size.y};
    rt->lastRect = r;
  } else {
    // Without a RectTransform the object takes the parent's whole rectangle, scaled about its
    // centre and moved by its local position.
    const Vector2 c{parent.x + parent.width * 0.5f + lp.x * parentScale.x,
                    parent.y + parent.height * 0.5f + lp.y * parentScale.y};
    const Vector2 size{parent.width * std::fabs(ls.x), parent.height * std::fabs(ls.y)};
    r = {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
  }
  return r;
}

// Children in child order, those with a higher local z later (on top).
std::vector<Transform*> ByDepth(GameObject* go) {
  std::vector<Transform*> kids = go->transform().children();
  std::stable_sort(kids.begin(), kids.end(),
                   [](Transform* a, Transform* b) { return a->localPosition().z < b->localPosition().z; });
  return kids;
}

// `scale` is passed by value, so each sibling starts from the parent's scale and not from the one
// its neighbour left behind.
void Collect(GameObject* go, const UIRect& parent, Vector2 scale, const UIRect& clip) {
  if (!go->activeInHierarchy()) return;
  if (auto* c = go->GetComponent<Canvas>(); c && c->enabled()) return;  // drawn as a canvas of its own
  const size_t index = S().nodes.size();
  Node n{go, Layout(go, parent, scale), clip, 0};
  S().nodes.push_back(n);
  UIRect childClip = clip;
  // A scroll view clips its children but not itself, and nested ones narrow the clip further.
  if (auto* sv = go->GetComponent<ScrollView>(); sv && sv->enabled()) childClip = clip.Intersect(S().nodes[index].rect);
  // Copied, and the node is reached by index, because the recursion below appends to the vector
  // and may move its elements.
  const UIRect mine = S().nodes[index].rect;
  for (Transform* k : ByDepth(go)) Collect(k->gameObject(), mine, scale, childClip);
  S().nodes[index].subtreeEnd = S().nodes.size();
}

void Build() {
  ++S().builds;
  S().nodes.clear();
  std::vector<Canvas*> list;
  for (Canvas* c : S().canvases) {
    GameObject* go = c->gameObject();
    if (go && !go->isTemplate() && !go->isDestroyed() && c->isActiveAndEnabled()) list.push_back(c);
  }
  std::stable_sort(list.begin(), list.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->sequence() < b->sequence();
  });
  const UIRect screen{0, 0, float(Renderer::kReferenceWidth), float(Renderer::kReferenceHeight)};
  for (Canvas* c : list) {
    // A canvas fills the reference image; its children lay out inside it.
    const size_t index = S().nodes.size();
    // The canvas object's own position and scale play no part: it gets the full screen, and its
    // children start at scale 1.
    S().nodes.push_back({c->gameObject(), screen, screen, 0});
    for (Transform* k : ByDepth(c->gameObject())) Collect(k->gameObject(), screen, {1, 1}, screen);
    S().nodes[index].subtreeEnd = S().nodes.size();
  }
}

// The node range that may take the pointer: all, or the topmost modal panel's subtree.
std::pair<size_t, size_t> HitRange() {
  const auto& nodes = S().nodes;
  for (size_t i = nodes.size(); i-- > 0;) {
    Panel* p = nodes[i].go->GetComponent<Panel>();
    if (p && p->enabled() && p->modal) {
      // The topmost is the one drawn last: the last modal panel that no later modal panel follows.
      return {i, nodes[i].subtreeEnd};
    }
  }
  return {0, nodes.size()};
}

// Climbs from the object that was hit to the nearest enabled control. If that one is not
// interactable the result is null, so a greyed-out button does not hand its press to a scroll view
// around it. `stopAt` keeps the climb from leaving a modal panel.
Selectable* SelectableOf(GameObject* go, GameObject* stopAt) {
  for (GameObject* g = go; g; g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr) {
    for (auto* s : g->GetComponents<Selectable>())
      if (s->enabled()) return s->interactable ? s : nullptr;
    if (g == stopAt) break;
  }
  return nullptr;
}

// The node index hit at `at`, or -1; `blocked` when something non-interactive caught it.
Selectable* Hit(Vector2 at, UIRect* rectOut) {
  const auto& nodes = S().nodes;
  auto [from, to] = HitRange();
  for (size_t i = to; i-- > from;) {
    const Node& n = nodes[i];
    if (!n.rect.Contains(at) || !n.clip.Contains(at)) continue;
    // A control catches the pointer over its rect even without an image of its own.
    bool catches = false;
    for (auto* g : n.go->GetComponents<Graphic>()) catches |= g->enabled() && g->raycastTarget;
    for (auto* c : n.go->GetComponents<Selectable>()) catches |= c->enabled();
    if (!catches) continue;
    Selectable* s = SelectableOf(n.go, nodes[from].go);
    if (s && rectOut) {
      // The control may be an ancestor of the graphic that was hit, so its own rectangle is looked
      // up.
      for (const Node& m : nodes)
        if (m.go == s->gameObject()) *rectOut = m.rect;
    }
    return s;  // the topmost catching graphic decides, even when it is no control
  }
  return nullptr;
}

void Press(Selectable* s, const UIRect& rect, Vector2 at) {
  S().pressed = s;
  S().pressedRect = rect;
  s->OnPointerDown(at, rect);
}

void Release(Vector2 at, bool click) {
  Selectable* s = S().pressed.get();
  // Cleared before the callbacks run, so one that leads back into Release does not end the same
  // press twice.
  S().pressed = nullptr;
  if (!s) return;
  Ref<Selectable> keep(s);
  s->OnPointerUp(at, S().pressedRect);
  // `keep` is tested again because OnPointerUp may have destroyed the control.
  if (click && keep) s->OnClick();
  if (auto* d = dynamic_cast<Dropdown*>(keep.get()); d && d->isExpanded()) {
    S().openDropdown = d;
    S().openDropdownRect = S().pressedRect;
  }
}

// An open drop-down takes the next press: an option picks it, anywhere else closes it.
bool DropdownTakes(Vector2 at) {
  Dropdown* d = S().openDropdown.get();
  if (!d || !d->isExpanded() || !d->isActiveAndEnabled()) {
    S().openDropdown = nullptr;
    return false;
  }
  if (S().openDropdownRect.Contains(at)) return false;  // its own button closes it on click
  const int option = d->OptionAt(at, S().openDropdownRect);
  // Closed and forgotten before SetValue, so whatever the new value triggers finds no open list.
  d->Hide();
  S().openDropdown = nullptr;
  if (option >= 0) d->SetValue(option);
  return true;
}

}  // namespace

// Rectangles that don't meet give size 0, not a negative one: spans 0 to 10 and 20 to 30 give x0 =
// 20, x1 = 10 and width 0.
UIRect UIRect::Intersect(const UIRect& o) const {
  const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Canvas::Canvas() : sequence_(S().nextSequence++) {
  S().canvases.push_back(this);
  UISystem::EnsureInstalled();
}
// A copy takes a fresh sequence number, so at equal sortingOrder it draws above its source. It
// need not install the system, as the first canvas already did.
Canvas::Canvas(const Canvas& o) : ComponentOf<Canvas>(o), sortingOrder(o.sortingOrder), sequence_(S().nextSequence++) {
  S().canvases.push_back(this);
}
Canvas::~Canvas() { std::erase(S().canvases, this); }

void UISystem::EnsureInstalled() {
  if (S().installed) return;
  // Set before the registrations, so a nested call returns at once and nothing is added twice.
  S().installed = true;
  Engine::Get().AddSystem(FramePhase::Input, "ui-input", [] { ProcessInput(); });
  Engine::Get().AddSystem(FramePhase::Reset, "ui", [] {
    S().pressed = nullptr;
    S().openDropdown = nullptr;
  });
  RenderSystem::EnsureInstalled();
  RenderSystem::AddOverlay("ui", [](Renderer& r) { Draw(r); });
}

void UISystem::ProcessInput() {
  const Pointer& p = Input::pointer();
  const bool anyTap = !Input::taps().empty();
  if (!p.down && !p.held && !p.up && !anyTap && !S().pressed) return;
  Build();
  const Vector2 at = PointerToCanvas(p.screen);
  if (p.down && !DropdownTakes(at)) {
    // Ends a press that is still open, without a click, so two controls are never held at once.
    Release(at, false);
    UIRect rect;
    if (Selectable* s = Hit(at, &rect)) Press(s, rect, at);
  }
  // This also runs in the frame of the press, so a control gets its first held event right after
  // the down event.
  if (Selectable* s = S().pressed.get(); s && (p.held || p.down)) s->OnPointerHeld(at, S().pressedRect);
  if (p.up && S().pressed) {
    UIRect rect;
    Selectable* over = Hit(at, &rect);
    // It counts as a click only when the pointer comes up over the control it went down on.
    Release(at, over == S().pressed.get());
  }
  // The tree is rebuilt only after something that may have acted (this frame's pointer press or
  // release, a tap that pressed): a script with many taps that find nothing costs one build, not
  // one per tap.
  bool stale = p.down || p.up;
  for (const std::string& name : Input::taps()) {
    if (stale) Build();
    stale = TapBuilt(name);
  }
}

int UISystem::BuildCount() { return S().builds; }

bool UISystem::Tap(const std::string& name) {
  Build();
  return TapBuilt(name);
}

// Searches backwards, so of several controls with one name the topmost is chosen. The name only
// proposes a control: Hit at its centre must agree before the whole press, from down to click, is
// played within this call.
bool UISystem::TapBuilt(const std::string& name) {
  Selectable* wanted = nullptr;
  UIRect rect;
  for (size_t i = S().nodes.size(); i-- > 0 && !wanted;) {
    const Node& n = S().nodes[i];
    if (n.go->name != name) continue;
    for (auto* s : n.go->GetComponents<Selectable>())
      if (s->enabled()) {
        wanted = s;
        rect = n.rect;
        break;
      }
  }
  if (!wanted) {
    Log::Error("tap: no control named '" + name + "' is shown");
    return false;
  }
  const Vector2 at = rect.center();
  if (DropdownTakes(at)) return false;
  UIRect hitRect;
  if (Hit(at, &hitRect) != wanted) {
    Log::Info("tap: '" + name + "' is covered; the tap was swallowed");
    return false;
  }
  Release(at, false);
  Press(wanted, rect, at);
  // Read again from the state, since the down event may have ended the press or destroyed the
  // control.
  if (Selectable* s = S().pressed.get()) s->OnPointerHeld(at, rect);
  Release(at, true);
  return true;
}

Selectable* UISystem::HitTest(Vector2 at) {
  Build();
  return Hit(at, nullptr);
}

// Lays out the whole tree on each call, and gives an empty rectangle for an object that is not
// shown.
UIRect UISystem::RectOf(GameObject* go) {
  Build();
  for (const Node& n : S().nodes)
    if (n.go == go) return n.rect;
  return {};
}

void UISystem::Draw(Renderer& r) {
  Build();
  for (const Node& n : S().nodes) {
    // The tint reaches only graphics on the control's own object; those on child objects are drawn
    // with white unless they have a control too.
    Color tint = Color::white();
    for (auto* s : n.go->GetComponents<Selectable>())
      if (s->enabled()) {
        tint = s->currentTint();
        break;
      }
    bool clipped = n.clip.width < Renderer::kReferenceWidth || n.clip.height < Renderer::kReferenceHeight;
    if (clipped) {
      const SDL_FRect f = ToPixels(n.clip);
      const SDL_Rect c{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w), static_cast<int>(f.h)};
      r.SetClip(&c);
    }
    for (auto* g : n.go->GetComponents<Graphic>())
      if (g->enabled()) g->DrawUI(r, n.rect, tint);
    // Reset after each clipped node, because nodes with a full-screen clip set none and would
    // inherit this one.
    if (clipped) r.SetClip(nullptr);
  }
  // Drawn after all nodes and outside any clip, so the list lies on top, just as DropdownTakes
  // gets a press before Hit does.
  if (Dropdown* d = S().openDropdown.get(); d && d->isExpanded() && d->isActiveAndEnabled())
    d->DrawList(r, S().openDropdownRect);
}

}  // namespace tavlo
