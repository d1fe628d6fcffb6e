#!/usr/bin/env python3
"""Builds assets/ into the folder that the game reads."""
