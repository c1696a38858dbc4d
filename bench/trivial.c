/* The yardstick for the chain benchmark: a program that does nothing. */
int main(void) { return 0; }
