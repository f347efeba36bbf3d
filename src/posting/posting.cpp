// The posting steps every document reuses.
