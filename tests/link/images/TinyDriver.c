/* A tiny compiled program whose sections become a HEX and an S-record image. */
int table[5] = {1, 2, 3, 4, 5};

int twice(int x) {
    return table[x & 3] * 2;
}
