// Program entry of the demo.
int main() { return 0; }
