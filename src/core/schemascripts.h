#pragma once
// The database scripts of every folder, embedded at build time from src/<folder>/db/<db>.<kind>.sql,
// where <db> is main, account or ad and <kind> is tables (run first, in path order), data, then finish.
struct SchemaScript {
    const char* path;
    const char* text;
};
extern const SchemaScript kSchemaScripts[];
extern const int kSchemaScriptCount;
