#pragma once
// Gives a new screen manager its starting screen kinds: the template
// screens for the ten roles, and the confirmation popup. The manager
// cannot name these itself, since the templates are built on top of it,
// so start-up calls this right after UIManager::create (the game then
// replaces the roles it has screens of its own for).
namespace fw {

class UIManager;

void installTemplateScreens(UIManager& manager);

} // namespace fw
