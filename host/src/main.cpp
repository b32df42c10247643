/*
 * Creates the shell app and returns what running it with the command line returns.
 */
#include "shell/app.h"

int main(int argc, char** argv) {
  tavelune::shell::App app;
  return tavelune::shell::run(app, argc, argv);
}
