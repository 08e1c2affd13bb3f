/* A host in plain C that checks the internal-state image of the library it is linked with: its size
 * is the one of this build kind (2632 bytes where doubles are aligned to 8 bytes, 2368 where they
 * are aligned to 4), an image restores into its own tyre, and the same image laid out as a build of
 * the other kind writes it is refused. The other layout is made field by field from the image's
 * record, so converting it back gives the original bytes again.
 *
 *   image_kind_host tyre_property_file expected_image_size
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tnc_api.h"

#if defined(TNC_USE_IPGRT)
/* Builds with the real-time services reach files once the host has attached its table. */
#include "generic/tnc_ipgrt.h"
static const ipgrt_services g_services = {malloc, calloc, realloc, free,   fopen,  fclose, fgetc, fputs,
                                          vfprintf, fread, fwrite, fflush, ferror, rename, remove};
#endif

#define LAYOUT_8 2632
#define LAYOUT_4 2368
#define MAX_FIELDS 600

/* The image record as a list of fields: 'i' int, 'd' double, '|' a record boundary (records start
 * and end at the alignment of their doubles). */
static char g_fields[MAX_FIELDS];
static int g_field_count = 0;

static void add(char kind, int count)
{
    int i;
    for (i = 0; i < count; ++i) {
        g_fields[g_field_count++] = kind;
    }
}

/* => the field list of the image: transient system (31 equations and five ints), contact's
 * previous orientation, cached wheel centre and road contact, time, tyre number, temperature
 * state, valid flag */
static void describe_image(void)
{
    int k;
    add('|', 1);
    for (k = 0; k < 31; ++k) {
        add('|', 1);
        add('i', 1);
        add('d', 6);
        add('i', 1);
        add('|', 1);
    }
    add('i', 5);
    add('|', 1);
    add('d', 2 + 3 + 28 + 1);
    add('i', 1);
    add('|', 1);
    add('i', 1);
    add('d', 41);
    add('|', 1);
    add('i', 1);
    add('|', 1);
}

/* alignment of doubles, out offsets of the ints and doubles in field order => image size */
static int layout(int alignment, int *offsets)
{
    int at = 0;
    int n = 0;
    int k;
    for (k = 0; k < g_field_count; ++k) {
        if (g_fields[k] == '|' || g_fields[k] == 'd') {
            at = (at + alignment - 1) / alignment * alignment;
        }
        if (g_fields[k] == 'i') {
            offsets[n++] = at;
            at += 4;
        } else if (g_fields[k] == 'd') {
            offsets[n++] = at;
            at += 8;
        }
    }
    return at;
}

/* image in one layout => the same fields in the other layout (padding zero) */
static void relayout(const unsigned char *from, int from_alignment, unsigned char *to, int to_alignment)
{
    static int from_offsets[MAX_FIELDS];
    static int to_offsets[MAX_FIELDS];
    int to_size = layout(to_alignment, to_offsets);
    int n = 0;
    int k;
    layout(from_alignment, from_offsets);
    memset(to, 0, (size_t)to_size);
    for (k = 0; k < g_field_count; ++k) {
        if (g_fields[k] != '|') {
            memcpy(to + to_offsets[n], from + from_offsets[n], g_fields[k] == 'd' ? 8 : 4);
            ++n;
        }
    }
}

/* tyre, time => one 1 ms step of a wheel rolling at 20 m/s */
static int step(tnc_api_tire *tire, double time)
{
    double input[TNC_API_INPUT_SIZE];
    memset(input, 0, sizeof(input));
    input[0] = time;
    input[1] = 20.0 * time;
    input[3] = 0.29;
    input[4] = 20.0;
    input[8] = 20.0 / 0.3;
    input[10] = 1.0;
    input[14] = 1.0;
    input[18] = 1.0;
    return tnc_api_tire_set_input(tire, input) == 1 && tnc_api_tire_update(tire) == 1;
}

static int g_failures = 0;

static void check(int condition, const char *what)
{
    printf("%s: %s\n", condition ? "ok" : "FAILED", what);
    if (!condition) {
        ++g_failures;
    }
}

int main(int argc, char **argv)
{
    static int offsets[MAX_FIELDS];
    static unsigned char image[LAYOUT_8];
    static unsigned char other[LAYOUT_8];
    static unsigned char back[LAYOUT_8];
    tnc_api_simulation *simulation;
    tnc_api_tire *tire;
    size_t size = 0;
    int expected;
    int own_alignment;
    int other_alignment;
    int other_size;
    int k;

    if (argc != 3) {
        fprintf(stderr, "usage: image_kind_host tyre_property_file expected_image_size\n");
        return 2;
    }
    expected = atoi(argv[2]);
#if defined(TNC_USE_IPGRT)
    IPGRT_Attach(&g_services);
#endif
    describe_image();
    check(layout(8, offsets) == LAYOUT_8 && layout(4, offsets) == LAYOUT_4, "the field list gives both image sizes");
    check(tnc_api_get_maximum_internal_state_size(&size) == 1 && (int)size == expected,
          "the image has the size of this build kind");
    if ((int)size != LAYOUT_8 && (int)size != LAYOUT_4) {
        printf("image size %d\n", (int)size);
        return 1;
    }
    own_alignment = (int)size == LAYOUT_8 ? 8 : 4;
    other_alignment = 12 - own_alignment;
    other_size = own_alignment == 8 ? LAYOUT_4 : LAYOUT_8;

    simulation = tnc_api_simulation_create();
    tire = simulation != NULL ? tnc_api_tire_create(simulation) : NULL;
    if (tire == NULL || tnc_api_tire_initialize_simulation_mode(tire, 11114) != 1 ||
        tnc_api_tire_initialize_tire_property_file(tire, argv[1]) != 1 || tnc_api_tire_init(tire) != 1) {
        printf("FAILED: the tyre cannot be initialised\n");
        return 1;
    }
    for (k = 0; k <= 200; ++k) {
        if (!step(tire, k * 0.001)) {
            printf("FAILED: step %d\n", k);
            return 1;
        }
    }
    check(tnc_api_tire_get_internal_state(tire, image, (int)size) == 1, "the tyre writes its image");
    check(tnc_api_tire_set_internal_state(tire, image, (int)size) == 1, "the image restores into its tyre");

    relayout(image, own_alignment, other, other_alignment);
    relayout(other, other_alignment, back, own_alignment);
    check(memcmp(back, image, size) == 0, "the other kind's layout converts back to the same image");
    check(tnc_api_tire_set_internal_state(tire, other, other_size) == 0,
          "the image as the other build kind writes it is refused");
    check(tnc_api_tire_set_internal_state(tire, other, LAYOUT_8) == 0,
          "also in a buffer of the larger image size");
    check(tnc_api_tire_set_internal_state(tire, back, (int)size) == 1, "the converted-back image restores");
    check(step(tire, 0.201), "the tyre steps on after the refusals");

    tnc_api_tire_terminate(tire);
    tnc_api_simulation_terminate(simulation);
    return g_failures == 0 ? 0 : 1;
}
