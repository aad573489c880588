// Headless backend: manual clock, recorded draw list.
