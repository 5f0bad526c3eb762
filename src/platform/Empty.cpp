// Placeholder translation unit for a folder that has no classes yet.
