"""The parts of the game scene that tools/make_scene.py assembles."""
