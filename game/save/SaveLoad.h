#pragma once

namespace saveload {

// Fills the fields from the newest good record the store or its backups hold, or with the
// defaults when there is none. Under the store lock.
void load();

}  // namespace saveload
