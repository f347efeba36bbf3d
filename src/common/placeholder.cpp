// Shared forms of the core services.
