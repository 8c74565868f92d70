// An empty program linked as the game is (every layer, every library): launched by the start-up benchmark, it
// shows what loading the program, its shared libraries and the classes' static registration cost before main.
int main() { return 0; }
