#pragma once
// The service objects that live from the first screen to the end of the app: the advertising
// component and the analytics component, each on its own kept object. Safe to call again: what
// already exists is not made twice.
namespace tavlo {

void CreateServiceObjects();

}  // namespace tavlo
