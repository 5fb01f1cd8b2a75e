// Functions of emscripten's own library the linked SDL calls from its script but that nothing else
// asks for (so the link would leave them out): SDL resumes the audio context on the first touch.
mergeInto(LibraryManager.library, {
  purrmerge_keep_library__deps: ["$autoResumeAudioContext", "$dynCall"],
  purrmerge_keep_library: function () {},
});
