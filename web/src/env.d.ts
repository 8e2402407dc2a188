/// <reference types="vite/client" />

// True in the build of the single file numora.html.
declare const __SINGLE_FILE__: boolean;
