// Stands in while a layer has no sources of its own yet.
