// The contact object: creation by method and tyre type, the fixed evaluation sequence with
// its one-entry cache, the update after the kinematics, deletion and the contact services.

#include "kernel/contact/tnc_contact.h"

#include <cstdint>
#include <cstring>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_vector.h"
#include "kernel/contact/tnc_enveloping.h"
#include "kernel/contact/tnc_motorcycle_contact.h"
#include "kernel/dynamics/tnc_belt_types.h"
#include "kernel/dynamics/tnc_frames.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "platform/generic/tnc_simulation_mode.h"

// The assertion checks size only: a field added to tnc_road_contact stops the build until
// TNC_ROAD_CONTACT_DOUBLES and the saved image agree with it, but two fields swapped in place go
// unnoticed and change what a saved image means.
static_assert(sizeof(tnc_road_contact) == TNC_ROAD_CONTACT_DOUBLES * sizeof(double),
              "the road contact is saved as 28 doubles in the internal-state image");

namespace {

// bits => the bits well mixed (the finaliser of splitmix64)
uint64_t mix_bits(uint64_t z)
{
    // Each shift folds high bits into low ones and each multiplication, wrapping modulo 2^64,
    // carries low bits back up. Every step can be undone, so two different inputs never give one
    // output; zero maps to zero.
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// running hash, value => the hash with the value's bits mixed in
uint64_t mix_in(uint64_t hash, double value)
{
    // The bit pattern is hashed, not the numeric value: 0.0 and -0.0 compare equal but hash
    // differently, which at worst costs one more road evaluation.
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // The hash so far is joined in before the mixing, so the order of the values counts: the same
    // two numbers in swapped places lead to another result.
    return mix_bits(hash ^ bits);
}

} // namespace

// The contact keeps pointers to the road and to the contact section of the tyre properties without
// copying either, so both must outlive it. Whatever step fails, the caller gets NULL and has
// nothing to clean up.
tnc_contact *tnc_contact_create(tnc_road *p_road, int contact_method, int tyre_type,
                                const tnc_tyre_properties *p_tyre_properties)
{
    if (p_road == NULL || p_tyre_properties == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: null pointer");
        return NULL;
    }
    tnc_contact *p_contact = static_cast<tnc_contact *>(tnc_calloc(1, sizeof(tnc_contact)));
    if (p_contact == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Error allocating memory.");
        return NULL;
    }
    // The function table comes first because contact_init below is called through it. Until that
    // init has run the contact owns nothing more, so the early failures free the object alone.
    if (tnc_contact_set_interfaces(p_contact, contact_method, tyre_type) != TNC_SUCCESS) {
        tnc_free(p_contact);
        return NULL;
    }
    // A tyre property array can hold values a file cannot: the ellipse set-up is checked first.
    if (contact_method == TNC_CONTACT_METHOD_ENVELOPING &&
        tnc_enveloping_check_tyre_properties(p_tyre_properties) != TNC_SUCCESS) {
        tnc_free(p_contact);
        return NULL;
    }
    p_contact->road = p_road;
    p_contact->contact_method = contact_method;
    p_contact->contact_parameters.tyre_contact = &p_tyre_properties->contact;
    p_contact->contact_parameters.unloaded_radius = p_tyre_properties->model.UNLOADED_RADIUS;
    // Both records are cleared before the init, so that the clean-up after a failed init does not
    // meet stale pointers. A customTyreType that stays NULL later tells
    // tnc_contact_get_belt_deflection_free_rolling that the tyre is no motorcycle tyre.
    p_contact->contact_data.enveloping_data = NULL;
    p_contact->contact_data.customTyreType = NULL;
    p_contact->cache_valid = 0;
    // Every method relies on what its init allocated, so a contact without it is refused.
    if (p_contact->contact_interface_table.contact_init(&p_contact->contact_parameters, &p_contact->contact_data) !=
        TNC_SUCCESS) {
        // The init may have allocated part of its data before it failed, so from here on the full
        // delete is used in place of a plain free.
        tnc_contact_delete(p_contact);
        return NULL;
    }
    return p_contact;
}

// NULL is accepted and does nothing. The method releases its own data first, since that data is
// reached through the object freed last; the road and the tyre properties are left to their owner.
void tnc_contact_delete(tnc_contact *p_contact)
{
    if (p_contact == NULL) {
        return;
    }
    if (p_contact->contact_interface_table.contact_delete != NULL) {
        p_contact->contact_interface_table.contact_delete(&p_contact->contact_data);
    }
    tnc_free(p_contact);
}

// The order is fixed: the method's input data, the cache test, then either the cached contact or a
// fresh road evaluation, and last the wheel frame. Failures return -1. One that comes before the
// cache is stored leaves the previous good entry in place.
int tnc_contact_evaluate(tnc_contact *p_contact, const double *p_time, const tnc_wheel_input *p_wheel_input,
                         const tnc_tyre_properties *p_tyre_properties, const tnc_step_data *p_step_data,
                         const tnc_transformations *p_transformations)
{
    if (p_contact == NULL || p_time == NULL || p_wheel_input == NULL || p_step_data == NULL ||
        p_transformations == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: null pointer");
        return -1;
    }
    const tnc_contact_interface_table *p_table = &p_contact->contact_interface_table;
    tnc_contact_data *p_data = &p_contact->contact_data;

    // Clearing first keeps the last step's contact from passing for this one's: after a road
    // failure the getters below read zeros.
    std::memset(&p_contact->road_contact, 0, sizeof(p_contact->road_contact));
    // A road failure is news of this evaluation only.
    if (p_contact->road != NULL) {
        p_contact->road->failure_reported = 0;
    }
    // This has to come before the cache test, because both the key and the comparison of wheel
    // centres read p_data.
    p_table->set_contact_data(p_wheel_input, p_tyre_properties, p_step_data, p_transformations, p_time, p_data);

    // Only a method that reads the cache needs the key of what its result depends on.
    const double key = p_table->use_cached_data != NULL ? tnc_contact_cache_key(p_contact, *p_time) : 0.0;
    // The key is compared first, and exactly: equal inputs rebuild the same bits, so no tolerance
    // is needed. Only when it matches does the method judge the wheel centres and cache_valid.
    const bool use_cache = p_table->use_cached_data != NULL && p_contact->cached_road_contact.spare == key &&
                           p_table->use_cached_data(&p_contact->cached_wheel_centre, &p_data->wheel_centre,
                                                    p_contact->cache_valid) != TNC_FALSE;
    if (use_cache) {
        p_contact->road_contact = p_contact->cached_road_contact;
        // The spare field carries the key in the cached copy only; the working contact gets 0
        // there.
        p_contact->road_contact.spare = 0.0;
    } else {
        if (p_table->set_external_curvature != NULL) {
            p_table->set_external_curvature(p_contact->road, p_data);
        }
        // The contour must stand before the road is sampled, and the road must be sampled before
        // evaluate reads roadContour. Only a -1 from the sampling counts as failure, whereas
        // evaluate must return TNC_SUCCESS.
        p_table->determine_road_contour(&p_contact->contact_parameters, p_data);
        if (p_table->sample_road(p_contact->road, p_data) == -1) {
            // A road that said why it failed needs no second message.
            if (tnc_contact_road_is_unanswered(p_contact) != TNC_TRUE) {
                TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: Failure to evaluate road");
            }
            return -1;
        }
        if (p_table->evaluate(&p_contact->contact_parameters, &p_data->roadContour, p_data,
                              &p_contact->road_contact) != TNC_SUCCESS) {
            TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: unable to evaluate the contact.");
            return -1;
        }
        // Reached only after a successful evaluation. Contact, key and wheel centre are replaced
        // together, so that the entry always describes one and the same evaluation.
        p_contact->cache_valid = 1;
        p_contact->cached_road_contact = p_contact->road_contact;
        p_contact->cached_road_contact.spare = key;
        p_contact->cached_wheel_centre = p_data->wheel_centre;
    }
    // This runs on both paths and after the cache was filled: the cached contact is the one before
    // this call, and a cache hit still gets its wheel frame from the present wheel input and
    // transformations.
    if (p_table->set_W_frame_rcp(p_contact->road, p_wheel_input, p_tyre_properties, p_step_data, p_transformations,
                                 p_time, &p_contact->road_contact) != TNC_SUCCESS) {
        return -1;
    }
    return TNC_SUCCESS;
}

// The answer refers to the latest evaluation, since tnc_contact_evaluate clears the flag at its
// start. A missing contact or road gives TNC_FALSE.
int tnc_contact_road_is_unanswered(const tnc_contact *p_contact)
{
    // Asked after any failed evaluation, also one that failed for want of a contact.
    return p_contact != NULL && p_contact->road != NULL && p_contact->road->failure_reported != 0 ? TNC_TRUE
                                                                                                 : TNC_FALSE;
}

int tnc_contact_update(tnc_contact *p_contact, const tnc_transformations *p_transformations)
{
    TNC_REQUIRE(p_contact != NULL);
    // Called without a test for NULL, unlike the optional table entries, so every method has to
    // supply it.
    p_contact->contact_interface_table.transformation_update(p_transformations, &p_contact->contact_data);
    return TNC_SUCCESS;
}

// This getter and those that follow only read what the last tnc_contact_evaluate stored; none of
// them starts an evaluation, so the caller must have evaluated the step first.
double tnc_contact_get_effective_road_bank_angle(const tnc_contact *p_contact)
{
    TNC_REQUIRE(p_contact != NULL);
    return p_contact->road_contact.effective_road_bank_angle;
}

double tnc_contact_get_effective_road_pitch_angle(const tnc_contact *p_contact)
{
    TNC_REQUIRE(p_contact != NULL);
    return p_contact->road_contact.effective_road_pitch_angle;
}

double tnc_contact_get_effective_road_height(const tnc_contact *p_contact)
{
    TNC_REQUIRE(p_contact != NULL);
    return p_contact->road_contact.effective_road_height;
}

double tnc_contact_get_effective_road_curvature(const tnc_contact *p_contact)
{
    TNC_REQUIRE(p_contact != NULL);
    return p_contact->road_contact.effective_road_curvature;
}

double tnc_contact_get_external_road_curvature(const tnc_contact *p_contact)
{
    TNC_REQUIRE(p_contact != NULL);
    return p_contact->road_contact.external_road_curvature;
}

// After a road failure this is the zero vector, not a unit normal, so the status of the evaluation
// has to be checked before anything is divided by its length or projected on it.
TNC_VECTOR tnc_contact_get_effective_road_normal(const tnc_contact *p_contact)
{
    TNC_REQUIRE(p_contact != NULL);
    return p_contact->road_contact.effective_road_normal;
}

TNC_VECTOR tnc_contact_get_effective_road_contact_point_position(const tnc_contact *p_contact)
{
    TNC_REQUIRE(p_contact != NULL);
    return p_contact->road_contact.effective_road_contact_point_position;
}

TNC_VECTOR tnc_contact_get_origin_wheel_frame(const tnc_contact *p_contact)
{
    TNC_REQUIRE(p_contact != NULL);
    return p_contact->road_contact.origin_wheel_frame;
}

TNC_VECTOR tnc_contact_get_normal_wheel_frame(const tnc_contact *p_contact)
{
    TNC_REQUIRE(p_contact != NULL);
    return p_contact->road_contact.normal_wheel_frame;
}

double tnc_contact_get_effective_road_friction_coefficient_x(const tnc_contact *p_contact)
{
    TNC_REQUIRE(p_contact != NULL);
    return p_contact->road_contact.effective_road_friction_coefficient_x;
}

double tnc_contact_get_effective_road_friction_coefficient_y(const tnc_contact *p_contact)
{
    TNC_REQUIRE(p_contact != NULL);
    return p_contact->road_contact.effective_road_friction_coefficient_y;
}

TNC_VECTOR tnc_contact_get_road_total_velocity(const tnc_contact *p_contact)
{
    TNC_REQUIRE(p_contact != NULL);
    return p_contact->road_contact.road_total_velocity;
}

TNC_VECTOR tnc_contact_get_road_angular_velocity(const tnc_contact *p_contact)
{
    TNC_REQUIRE(p_contact != NULL);
    return p_contact->road_contact.road_angular_velocity;
}

double tnc_contact_get_deflection_free_rolling(const tnc_contact *p_contact)
{
    TNC_REQUIRE(p_contact != NULL);
    return p_contact->road_contact.deflection_free_rolling;
}

double tnc_contact_get_effective_radius_zero_load(const tnc_contact *p_contact)
{
    TNC_REQUIRE(p_contact != NULL);
    return p_contact->road_contact.effective_radius_zero_load;
}

int tnc_contact_set_contact_patch_length(tnc_contact *p_contact, double half_length)
{
    TNC_REQUIRE(p_contact != NULL);
    // The caller gives half the length and the full one is stored: 0.06 becomes 0.12. The length
    // enters the cache key, so a contact cached for another length is no longer taken.
    p_contact->contact_data.contact_patch_length = 2.0 * half_length;
    return TNC_SUCCESS;
}

int tnc_contact_set_contact_patch_width(tnc_contact *p_contact, double half_width)
{
    TNC_REQUIRE(p_contact != NULL);
    // Doubled like the length, and likewise part of the cache key: a half width of 0.1 is stored
    // as 0.2.
    p_contact->contact_data.contact_patch_width = 2.0 * half_width;
    return TNC_SUCCESS;
}

// The copied contact still has its key in the spare field. Whoever saves it must keep that field,
// or the restored entry will not match again.
int tnc_contact_get_cache_data(const tnc_contact *p_contact, TNC_VECTOR *p_wheel_centre_out,
                               tnc_road_contact *p_road_contact_out)
{
    TNC_REQUIRE(p_contact != NULL && p_wheel_centre_out != NULL && p_road_contact_out != NULL);
    *p_wheel_centre_out = p_contact->cached_wheel_centre;
    *p_road_contact_out = p_contact->cached_road_contact;
    return TNC_SUCCESS;
}

// The counterpart of tnc_contact_get_cache_data. The entry is marked valid whatever it holds, yet
// the key still decides: a contact restored with 0 in spare matches no computed key, as those
// start at 1, and the road is evaluated afresh.
int tnc_contact_set_cache_data(tnc_contact *p_contact, const tnc_road_contact *p_road_contact_in,
                               const TNC_VECTOR *p_wheel_centre)
{
    TNC_REQUIRE(p_contact != NULL && p_road_contact_in != NULL && p_wheel_centre != NULL);
    p_contact->cached_road_contact = *p_road_contact_in;
    p_contact->cached_wheel_centre = *p_wheel_centre;
    p_contact->cache_valid = 1;
    return TNC_SUCCESS;
}

// The key covers what shapes the result besides the wheel centre, which the method compares
// itself. A new input that influences the contact must be added here, or a stale contact could be
// reused when only that input changes.
double tnc_contact_cache_key(const tnc_contact *p_contact, double time)
{
    TNC_REQUIRE(p_contact != NULL);
    const tnc_contact_data &data = p_contact->contact_data;
    TNC_VECTOR_2D heading;
    // Methods that keep no heading yield 0, 0 here, so it adds the same constant to each of their
    // keys.
    tnc_contact_get_previous_wheel_orientation(p_contact, &heading);
    // Of the orientation only the spin axis places the contact; a road of fixed data answers the
    // same at any time.
    const bool timed = p_contact->road != NULL && p_contact->road->changes_in_time != 0;
    // Elements 1, 4 and 7 are the middle column of the 3x3 matrix stored by rows; turning the rim
    // about that axis leaves them as they are. With a road of fixed data the last entry is 0.0, so
    // times 1.0 and 1.001 give one key.
    const double shaping[] = {data.contact_patch_length, data.contact_patch_width, data.free_radius,
                              data.rim_orientation.m[1],  data.rim_orientation.m[4], data.rim_orientation.m[7],
                              heading.x,                 heading.y,                 timed ? time : 0.0};
    uint64_t hash = 0;
    for (double value : shaping) {
        hash = mix_in(hash, value);
    }
    // 52 bits of the hash as the fraction of a number in [1, 2): finite, never the 0 of no key.
    const uint64_t one = 0x3ff0000000000000ULL;
    // The exponent bits of 1.0 are joined with the upper 52 bits of the hash. A hash of 0 gives
    // 1.0, one with only its top bit set gives 1.5, and one with all bits set gives the largest
    // double below 2.
    const uint64_t bits = one | (hash >> 12);
    double key = 0.0;
    std::memcpy(&key, &bits, sizeof key);
    return key;
}

int tnc_contact_get_previous_wheel_orientation(const tnc_contact *p_contact, TNC_VECTOR_2D *p_heading)
{
    TNC_REQUIRE(p_contact != NULL && p_heading != NULL);
    if (p_contact->contact_interface_table.get_previous_wheel_orientation != NULL) {
        p_contact->contact_interface_table.get_previous_wheel_orientation(&p_contact->contact_data, p_heading);
    } else {
        p_heading->x = 0.0;
        p_heading->y = 0.0;
    }
    return TNC_SUCCESS;
}

int tnc_contact_set_previous_wheel_orientation(tnc_contact *p_contact, const TNC_VECTOR_2D *p_heading)
{
    TNC_REQUIRE(p_contact != NULL && p_heading != NULL);
    // A method without this entry ignores the heading and the call still reports success;
    // tnc_contact_keeps_previous_wheel_orientation tells beforehand whether it would be kept.
    if (p_contact->contact_interface_table.set_previous_wheel_orientation != NULL) {
        p_contact->contact_interface_table.set_previous_wheel_orientation(&p_contact->contact_data, p_heading);
    }
    return TNC_SUCCESS;
}

int tnc_contact_keeps_previous_wheel_orientation(const tnc_contact *p_contact)
{
    TNC_REQUIRE(p_contact != NULL);
    const tnc_contact_interface_table &table = p_contact->contact_interface_table;
    // Both entries are required, because a heading that can be read but not put back could not be
    // carried through a save and restore.
    return table.get_previous_wheel_orientation != NULL && table.set_previous_wheel_orientation != NULL ? TNC_TRUE
                                                                                                       : TNC_FALSE;
}

// Meant for motorcycle tyres under the three contact methods listed below; any other case logs an
// error and returns 0.0.
double tnc_contact_get_belt_deflection_free_rolling(const tnc_contact *p_contact,
                                                    const tnc_belt_geometry *p_belt_geometry)
{
    TNC_REQUIRE(p_contact != NULL && p_belt_geometry != NULL);
    if (p_contact->contact_method != TNC_CONTACT_METHOD_SMOOTH_ROAD &&
        p_contact->contact_method != TNC_CONTACT_METHOD_MOVING_ROAD &&
        p_contact->contact_method != TNC_CONTACT_METHOD_ENVELOPING) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "This contact method is not supported in this version.");
        return 0.0;
    }
    const tnc_contact_data_motorcycle *p_motorcycle = p_contact->contact_data.customTyreType;
    // Only a motorcycle contact keeps a contour; a car tyre has no record to read.
    if (p_motorcycle == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: the belt deflection of the contour needs a motorcycle tyre.");
        return 0.0;
    }
    // Hung from the belt centre, not the wheel centre: the rigid ring's law adds the belt's own
    // displacement on its springs, which a deflection from the wheel centre would already hold.
    if (p_contact->contact_method == TNC_CONTACT_METHOD_ENVELOPING) {
        // The enveloping law also reads road_contact, so it needs a completed evaluation; the
        // contour law below works from the motorcycle record and the belt centre alone.
        return tnc_enveloping_belt_deflection(&p_contact->contact_data, &p_contact->road_contact,
                                              &p_belt_geometry->belt_center_position);
    }
    return tnc_calculate_contour_deflection(p_motorcycle, &p_belt_geometry->belt_center_position);
}

// The road normal comes from the last evaluation and belt_to_global must already be set in the
// step data, since both frame calls build on it.
int tnc_ring_ring_set_contact(const tnc_contact *p_contact, tnc_step_data *p_step_data)
{
    TNC_REQUIRE(p_contact != NULL && p_step_data != NULL);
    tnc_transformations *p_frames = &p_step_data->transformations;
    // This goes first because the unit vector below is worked out from the
    // belt_aligned_road_to_global matrix handed over here. The returned status is that of the
    // second call.
    tnc_set_matrix_aligned_road_to_global(&p_contact->road_contact.effective_road_normal, &p_frames->belt_to_global,
                                          &p_frames->global_to_belt_aligned_road,
                                          &p_frames->belt_aligned_road_to_global);
    return tnc_set_unit_vector_center_to_contact_point(&p_frames->belt_to_global,
                                                       &p_frames->belt_aligned_road_to_global,
                                                       &p_frames->unit_vector_belt_center_to_contact_point);
}
