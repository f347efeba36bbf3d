#pragma once
namespace Picks {
void registerForms();  // registers this library's forms by name with FormRegistry
}  // namespace Picks
