#pragma once
namespace Search {
void registerForms();  // registers this library's forms by name with FormRegistry
}  // namespace Search
