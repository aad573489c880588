#pragma once

namespace panels {

// An index into a table of n entries from one draw of the C library's 48-bit generator:
// int(n * r), r = lrand48() * 2^-31 in single precision. The single-precision r (or the product)
// can round up to 1.0 (n) for the largest draws; those land on the last entry.
int tableDraw(int n);

}  // namespace panels
