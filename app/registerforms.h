#pragma once
// Registers the forms of every library of screens by name, so that the menus, picture buttons and links open
// them. A library of screens adds the call of its own `registerForms()` to RegisterForms().
void RegisterForms();
