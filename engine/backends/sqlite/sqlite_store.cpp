// SQLite key-value store.
