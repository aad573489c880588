"""The parts of the main screen's content that main_scene.py puts together."""
