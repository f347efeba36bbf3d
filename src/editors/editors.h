#pragma once
namespace Editors {
void registerForms();  // registers this library's forms by name with FormRegistry
}  // namespace Editors
