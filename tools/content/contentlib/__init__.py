"""Builds the content database, the word-order table and the word terms."""
