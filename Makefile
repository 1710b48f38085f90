# Convenience wrapper: every target runs the matching subcommand of marrowfen.sh, which does the
# real work (set-up, CMake, CTest). Game flags for play: make play ARGS="--headless --frames 30".
.PHONY: play test sanitize bench check-data build format format-check help
play:
	./marrowfen.sh play $(ARGS)
test sanitize bench check-data build format format-check help:
	./marrowfen.sh $@
