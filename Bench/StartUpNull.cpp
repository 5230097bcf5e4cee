// A program linked to the same modules as the host that calls nothing: what loading, relocating
// and statically initialising those modules costs. The start-up benchmark runs it beside the host.
int main()
{
    return 0;
}
